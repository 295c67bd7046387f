// SPDX-License-Identifier: MIT
// The cheapest honest way to show the main window's readout with Qt Widgets:
// five plain labels in the same face, size and places, counting minutes,
// seconds and hundredths every 10 ms. bench/readout-cpu measures Chrovant
// against it, so it must draw what the program draws and nothing more.
// With --floor it draws nothing at all and only keeps the same timer, the
// cost that no readout can go below.
//
//   reference_labels [--maximised] [--floor] [--window WxH[+X+Y]]
//
// --maximised  the readout as the maximised main window draws it, in a
//              window the size of the screen unless --window says otherwise
// --window     the window's inner size and place: without a window manager
//              asking for maximised changes nothing, so the caller sizes it
//              (not --geometry: Qt's xcb platform takes that one for itself)

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr int normalPixelSize = 200;
constexpr int maximisedPixelSize = 365;
constexpr double maximisedScale = 1.8286; // 1280 / 700, the maximised readout's width ratio
constexpr int maximisedBlockHeight = 400;

struct Options {
    bool maximised = false;
    bool floor = false;
    std::optional<QRect> geometry;
};

std::optional<Options> parse(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--maximised")) {
            options.maximised = true;
        } else if (argument == QLatin1String("--floor")) {
            options.floor = true;
        } else if (argument == QLatin1String("--window") && i + 1 < arguments.size()) {
            static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)(?:\\+(\\d+)\\+(\\d+))?$"));
            const QRegularExpressionMatch match = pattern.match(arguments[++i]);
            if (!match.hasMatch())
                return std::nullopt;
            options.geometry = QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                                     match.captured(2).toInt());
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Same narrowing as the program: the stand-in face's digits are wider than
// the half em the field positions were laid out for. The stretch is found at
// the designed size and kept when the readout grows.
QFont readoutFont(int pixelSize, bool narrow)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(normalPixelSize);
    if (narrow) {
        const qreal halfEm = QFontInfo(font).pixelSize() / 2.0;
        const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        if (advance > halfEm + 0.5)
            font.setStretch(static_cast<int>(100.0 * halfEm / advance));
    }
    font.setPixelSize(pixelSize);
    return font;
}

QLabel *readoutLabel(QWidget *window, const QString &text, const QFont &font, QPoint position)
{
    auto *label = new QLabel(text, window);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->move(position);
    label->adjustSize();
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::optional<Options> options = parse(QApplication::arguments());
    if (!options) {
        std::fputs("usage: reference_labels [--maximised] [--floor] [--window WxH[+X+Y]]\n", stderr);
        return 2;
    }
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});

    QWidget window;
    window.setWindowTitle(QStringLiteral("Chrovant reference labels"));
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, Qt::black);
    window.setPalette(background);
    const QRect geometry = options->geometry.value_or(options->maximised ? QGuiApplication::primaryScreen()->geometry()
                                                                         : QRect(199, 247, 707, 303));
    window.setGeometry(geometry);

    // The program's maximised placement: left edges scaled and cut to whole
    // pixels, the first field and the tops unscaled, the block in the middle
    // of the window's height.
    const double scale = options->maximised ? maximisedScale : 1.0;
    const int pixelSize = options->maximised ? maximisedPixelSize : normalPixelSize;
    const int top = options->maximised ? std::max((geometry.height() - maximisedBlockHeight) / 2, 0) : 0;
    const auto scaled = [scale](int x) { return static_cast<int>(x * scale); };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    if (options->floor) {
        QObject::connect(&ticker, &QTimer::timeout, [] {});
        window.show();
        ticker.start();
        return QApplication::exec();
    }
    const QFont digits = readoutFont(pixelSize, true);
    const QFont colons = readoutFont(pixelSize, false);
    const QString twoZeros = QStringLiteral("00");
    std::array<QLabel *, 3> fields{
        readoutLabel(&window, twoZeros, digits, {10, top + 16}),
        readoutLabel(&window, twoZeros, digits, {scaled(250), top + 16}),
        readoutLabel(&window, twoZeros, digits, {scaled(490), top + 16}),
    };
    readoutLabel(&window, QStringLiteral(":"), colons, {scaled(210), top});
    readoutLabel(&window, QStringLiteral(":"), colons, {scaled(450), top});

    QElapsedTimer elapsed;
    std::array<QString, 3> shown;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 hundredths = elapsed.elapsed() / 10;
        const std::array<QString, 3> texts{
            QStringLiteral("%1").arg(hundredths / 6000 % 100, 2),
            QStringLiteral("%1").arg(hundredths / 100 % 60, 2),
            QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0')),
        };
        // Like the program, a field is set only when its text changes.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (texts[i] != shown[i]) {
                shown[i] = texts[i];
                fields[i]->setText(texts[i]);
            }
        }
    });

    window.show();
    elapsed.start();
    ticker.start();
    return QApplication::exec();
}
