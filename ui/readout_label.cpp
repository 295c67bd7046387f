#include "readout_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

std::size_t glyphIndex(char character)
{
    if (character >= '0' && character <= '9')
        return static_cast<std::size_t>(character - '0');
    return character == ':' ? 10 : 11;
}

bool isDigitField(std::string_view text)
{
    return text.find(':') == std::string_view::npos;
}

} // namespace

ReadoutLabel::ReadoutLabel(QWidget *parent) : QWidget(parent)
{
    // Clicks and double-clicks belong to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ReadoutLabel::text() const
{
    return QString::fromLatin1(m_chars.data(), static_cast<qsizetype>(m_length));
}

void ReadoutLabel::setText(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    setReadoutText(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
    fitToText();
}

void ReadoutLabel::setReadoutText(std::string_view text)
{
    text = text.substr(0, kMaxLength);
    if (text == std::string_view(m_chars.data(), m_length))
        return;
    const std::array<char, kMaxLength> previous = m_chars;
    const std::size_t previousLength = m_length;
    m_chars.fill('\0');
    text.copy(m_chars.data(), text.size());
    m_length = text.size();

    // One rectangle around every character that changed, before or after.
    QRect dirty;
    for (std::size_t i = 0; i < std::max(previousLength, m_length); ++i) {
        const QRect before = characterRect(previous, i);
        const QRect after = characterRect(m_chars, i);
        if (before != after || previous[i] != m_chars[i])
            dirty |= before | after;
    }
    update(dirty);
}

QRect ReadoutLabel::characterRect(const std::array<char, kMaxLength> &chars, std::size_t index)
{
    if (chars[index] == '\0')
        return {};
    qreal pen = 0;
    for (std::size_t i = 0; i < index; ++i)
        pen += glyph(chars[i]).advance;
    const Glyph &shown = glyph(chars[index]);
    const QSizeF size = shown.image.deviceIndependentSize();
    return QRectF(pen + shown.left, 0, size.width(), size.height()).toAlignedRect();
}

const ReadoutLabel::Glyph &ReadoutLabel::glyph(char character)
{
    dropGlyphsIfStale();
    Glyph &cached = m_glyphs[glyphIndex(character)];
    if (!cached.image.isNull())
        return cached;

    const QChar shown = QLatin1Char(glyphIndex(character) == 11 ? ' ' : character);
    const QFontMetricsF metrics(font());
    const QRectF ink = metrics.boundingRect(shown);
    cached.advance = metrics.horizontalAdvance(shown);
    cached.left = std::floor(std::min<qreal>(0, ink.left()));
    const qreal right = std::ceil(std::max(cached.advance, ink.right()));
    const QSize size(static_cast<int>(right - cached.left), static_cast<int>(std::ceil(metrics.height())));

    cached.image = QPixmap(size * m_glyphPixelRatio);
    cached.image.setDevicePixelRatio(m_glyphPixelRatio);
    cached.image.fill(Qt::transparent);
    QPainter painter(&cached.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_glyphColour);
    painter.drawText(QPointF(-cached.left, metrics.ascent()), QString(shown));
    return cached;
}

void ReadoutLabel::dropGlyphsIfStale()
{
    const QColor colour = palette().color(QPalette::WindowText);
    const qreal pixelRatio = devicePixelRatioF();
    if (colour == m_glyphColour && pixelRatio == m_glyphPixelRatio)
        return;
    m_glyphColour = colour;
    m_glyphPixelRatio = pixelRatio;
    m_glyphs = {};
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    qreal pen = 0;
    for (std::size_t i = 0; i < m_length; ++i) {
        const Glyph &shown = glyph(m_chars[i]);
        const QPointF origin(pen + shown.left, 0);
        if (event->rect().intersects(QRectF(origin, shown.image.deviceIndependentSize()).toAlignedRect()))
            painter.drawPixmap(origin, shown.image);
        pen += shown.advance;
    }
}

QSize ReadoutLabel::sizeHint() const
{
    // Digit fields keep room for two digits, so no text resizes them.
    const QFontMetricsF metrics(font());
    const QString shown = isDigitField(std::string_view(m_chars.data(), m_length)) ? QStringLiteral("00") : text();
    return QSizeF(metrics.horizontalAdvance(shown), metrics.height()).toSize();
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_glyphs = {};
        fitToText();
    }
}

void ReadoutLabel::fitToText()
{
    resize(sizeHint());
    update();
}
