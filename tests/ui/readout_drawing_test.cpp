// SPDX-License-Identifier: MIT
// Both ways a readout field draws, side by side on a real display server:
// the window system's cells must leave the same pixels as Qt's painting,
// whatever happens to the window, in a face whose digits and blank are as
// wide and in the readout's own, where a blank is narrower. Run under Xvfb,
// at any scale factor, or under weston started with --debug, whose
// screenshooter shows what the compositor made of the sub-surfaces; argument
// --expect-qt where the server's pixels are not the ones the cells are made in.
#include "readout/readout_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using chrovant::readout::ReadoutLabel;

namespace {

bool expectQtOnly = false;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A Wayland client cannot read the screen: weston's screenshooter writes it
// to a file.
QImage waylandScreen()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return shots.size() == 1 ? QImage(folder.filePath(shots.first())) : QImage();
}

// On Wayland, where windows go is the compositor's choice: both fields'
// windows are panels of one full-screen window, which a screenshot shows whole.
QWidget *sharedHost()
{
    if (!onWayland())
        return nullptr;
    static auto *host = new QWidget; // for the whole run
    if (!host->isVisible())
        host->showFullScreen();
    return host;
}

// A window of the readout's background holding one field.
struct FieldWindow {
    FieldWindow(ReadoutLabel::Drawing drawing, QPoint at, const char *family)
        : family(QString::fromUtf8(family)), window(sharedHost()), field(new ReadoutLabel(&window, drawing))
    {
        window.setAutoFillBackground(true);
        QPalette colours = window.palette();
        colours.setColor(QPalette::WindowText, Qt::white);
        colours.setColor(QPalette::Window, Qt::black);
        window.setPalette(colours);
        setFontHeight(200);
        field->setText(QStringLiteral("00"));
        field->move(7, 5);
        window.setGeometry(QRect(at, QSize(460, 240)));
        window.show();
    }
    void setFontHeight(int pixels)
    {
        QFont font(family);
        font.setPixelSize(pixels);
        field->setFont(font);
    }
    void setBackground(const QColor &colour)
    {
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, colour);
        window.setPalette(colours);
    }
    [[nodiscard]] QImage shot() const
    {
        const qreal ratio = window.devicePixelRatioF();
        const QImage whole =
            window.isWindow()
                ? window.screen()->grabWindow(window.winId()).toImage()
                : waylandScreen().copy(QRectF(QPointF(window.pos()) * ratio, QSizeF(window.size()) * ratio).toRect());
        return whole.convertToFormat(QImage::Format_RGB32);
    }

    QString family;
    QWidget window;
    ReadoutLabel *field;
};

class ReadoutDrawingTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(server.window.window()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qt.window.window()));
        settle();
    }

    template <typename Change> void onBoth(Change change)
    {
        change(server);
        change(qt);
    }

    static void settle()
    {
        QApplication::processEvents();
        QTest::qWait(100);
    }

    // Fails with the step's name where a screenshot is missing, where a
    // field shows no ink although its text has some (two blank screens would
    // match), or where the two windows differ.
    void expectSamePixels(const char *step, bool inked = true)
    {
        settle();
        const QImage fromServer = server.shot();
        const QImage fromQt = qt.shot();
        ASSERT_FALSE(fromServer.isNull() || fromQt.isNull()) << step << ": no screenshot";
        EXPECT_EQ(whitePixels(fieldOf(server, fromServer)) >= kInk, inked) << step << ": ink of the cells";
        EXPECT_EQ(whitePixels(fieldOf(qt, fromQt)) >= kInk, inked) << step << ": ink of Qt's painting";
        ASSERT_EQ(fromServer.size(), fromQt.size()) << step;
        EXPECT_EQ(differingPixels(fromServer, fromQt), 0) << step << ": pixels that differ";
    }

    // White pixels that make a character, at the smallest height drawn here.
    static constexpr int kInk = 100;

    [[nodiscard]] static int whitePixels(const QImage &shot)
    {
        int white = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                white += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
        }
        return white;
    }

    // The field's part of a shot of its window.
    [[nodiscard]] static QImage fieldOf(const FieldWindow &each, const QImage &shot)
    {
        const qreal ratio = each.window.devicePixelRatioF();
        return shot.copy(QRectF(QPointF(each.field->pos()) * ratio, QSizeF(each.field->size()) * ratio).toRect());
    }

    [[nodiscard]] static int differingPixels(const QImage &one, const QImage &other)
    {
        int differing = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x)
                differing += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
        }
        return differing;
    }

    FieldWindow server{ReadoutLabel::Drawing::Fastest, {20, 20}, GetParam()};
    FieldWindow qt{ReadoutLabel::Drawing::QtOnly, {20, 400}, GetParam()};
};

TEST_P(ReadoutDrawingTest, fastestDrawingIsTheWindowSystemsOnlyWhereItCanBe)
{
    EXPECT_EQ(server.field->drawsInWindowSystem(), !expectQtOnly);
    EXPECT_FALSE(qt.field->drawsInWindowSystem());
}

TEST_P(ReadoutDrawingTest, bothWaysLeaveTheSamePixels)
{
    struct Step {
        const char *text;
        QColor background;
    };
    // A digit over a wider one, and blanks that move the next digit.
    const Step steps[] = {
        {"01", Qt::black}, {"12", Qt::black}, {" 7", Qt::black}, {"2", Qt::red},   {"", Qt::red},
        {"59", Qt::blue},  {"88", Qt::blue},  {"81", Qt::blue},  {" 9", Qt::blue}, {"10", Qt::blue},
        {" 9", Qt::blue},  {"0", Qt::black},  {"34", Qt::black}, {":", Qt::black},
    };
    expectSamePixels("start");
    EXPECT_GT(whitePixels(server.shot()), 1000);
    for (const Step &step : steps) {
        onBoth([&](FieldWindow &each) {
            each.setBackground(step.background);
            each.field->setReadoutText(step.text);
        });
        expectSamePixels(step.text, std::strlen(step.text) > 0);
    }
}

TEST_P(ReadoutDrawingTest, bothWaysRedrawTheSameAfterCoverResizeAndColourChange)
{
    onBoth([](FieldWindow &each) { each.field->setReadoutText("47"); });
    expectSamePixels("before");

    QWidget cover;
    cover.setGeometry(0, 0, 600, 800);
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    settle();
    cover.hide();
    expectSamePixels("uncovered");

    onBoth([](FieldWindow &each) {
        each.setFontHeight(150);
        each.field->setText(QStringLiteral("47"));
        each.window.resize(400, 200);
    });
    expectSamePixels("smaller");
    onBoth([](FieldWindow &each) { each.field->setReadoutText("93"); });
    expectSamePixels("ticked after resize");

    onBoth([](FieldWindow &each) { each.setBackground(Qt::red); });
    expectSamePixels("red");
    onBoth([](FieldWindow &each) { each.setBackground(Qt::blue); });
    expectSamePixels("blue");
    onBoth([](FieldWindow &each) { each.field->setReadoutText("1"); });
    expectSamePixels("narrower on blue");
}

TEST_P(ReadoutDrawingTest, theComparisonSeesOnePixel)
{
    settle();
    const QImage shot = qt.shot();
    ASSERT_FALSE(shot.isNull());
    QImage changed = shot;
    const QPoint middle(shot.width() / 2, shot.height() / 2);
    changed.setPixel(middle, shot.pixel(middle) ^ 0x010101);
    EXPECT_EQ(differingPixels(shot, changed), 1);
}

INSTANTIATE_TEST_SUITE_P(Faces, ReadoutDrawingTest, ::testing::Values("IPAGothic", "IPAPGothic"));

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    // As the program's application object sets it.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    ::testing::InitGoogleTest(&argc, argv);
    expectQtOnly = argc > 1 && std::strcmp(argv[1], "--expect-qt") == 0;
    return RUN_ALL_TESTS();
}
