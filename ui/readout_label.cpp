#include "readout_label.h"

#include "glyph_set.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ReadoutLabel::ReadoutLabel(QWidget *parent) : QWidget(parent)
{
    // Clicks and double-clicks belong to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ReadoutLabel::~ReadoutLabel() = default;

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
    const Characters previous = m_chars;
    const std::size_t previousLength = m_length;
    m_chars.fill('\0');
    text.copy(m_chars.data(), text.size());
    m_length = text.size();
    // A hidden field is painted whole when shown. Measuring ink now would
    // also rasterise glyphs in the font the window description sets first,
    // before the readout's own.
    if (!isVisible())
        return;

    // One rectangle around the ink of every character that changed, painted
    // at once: a posted update would cost the tick another pass of the event
    // loop and a few allocations inside Qt.
    QRect dirty;
    for (std::size_t i = 0; i < std::max(previousLength, m_length); ++i) {
        const QRect before = inkRect(previous, i);
        const QRect after = inkRect(m_chars, i);
        if (before != after || previous[i] != m_chars[i])
            dirty |= before | after;
    }
    if (!dirty.isEmpty())
        repaint(dirty);
}

GlyphSet &ReadoutLabel::glyphs()
{
    if (!m_glyphs)
        m_glyphs = GlyphSet::shared(font(), palette().color(QPalette::WindowText), devicePixelRatioF());
    return *m_glyphs;
}

bool ReadoutLabel::drawsCurrentGlyphs() const
{
    return m_glyphs->drawsWith(font(), palette().color(QPalette::WindowText), devicePixelRatioF());
}

QRect ReadoutLabel::inkRect(const Characters &chars, std::size_t index)
{
    if (chars[index] == '\0')
        return {};
    GlyphSet &set = glyphs();
    qreal pen = m_penStart;
    for (std::size_t i = 0; i < index; ++i)
        pen += set.glyph(chars[i]).advance;
    const GlyphSet::Glyph &shown = set.glyph(chars[index]);
    if (shown.image.isNull())
        return {};
    return QRectF(QPointF(pen, set.ascent()) + shown.offset, shown.image.deviceIndependentSize()).toAlignedRect();
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    if (m_glyphs && !drawsCurrentGlyphs())
        m_glyphs.reset(); // moved to a screen of another pixel ratio
    GlyphSet &set = glyphs();
    QPainter painter(this);
    qreal pen = m_penStart;
    for (std::size_t i = 0; i < m_length; ++i) {
        const GlyphSet::Glyph &shown = set.glyph(m_chars[i]);
        const QPointF origin = QPointF(pen, set.ascent()) + shown.offset;
        if (!shown.image.isNull() &&
            event->rect().intersects(QRectF(origin, shown.image.deviceIndependentSize()).toAlignedRect()))
            painter.drawPixmap(origin, shown.image);
        pen += shown.advance;
    }
}

void ReadoutLabel::centreInkBetween(const QWidget &before, const QWidget &after)
{
    m_penStart = 0;
    QRect ink;
    for (std::size_t i = 0; i < m_length; ++i)
        ink |= inkRect(m_chars, i);
    if (ink.isEmpty())
        return;
    const qreal gapCentre = (before.x() + before.width() + after.x()) / 2.0;
    m_penStart = gapCentre - x() - (ink.left() + ink.right() + 1) / 2.0;
    resize(std::max(sizeHint().width(), static_cast<int>(std::ceil(m_penStart + ink.right() + 1))), height());
    update();
}

QSize ReadoutLabel::sizeHint() const
{
    // Digit fields keep room for two digits, so no text resizes them. The
    // height ends with the ink and its antialiasing pixel, above the buttons
    // and their focus mark, which a field's X window would hide.
    const QFontMetricsF metrics(font());
    const bool digitField = std::string_view(m_chars.data(), m_length).find(':') == std::string_view::npos;
    const qreal inkBottom = metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("0123456789:")).bottom();
    return {static_cast<int>(std::round(metrics.horizontalAdvance(digitField ? QStringLiteral("00") : text()))),
            static_cast<int>(std::ceil(inkBottom)) + 3};
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_glyphs.reset();
        fitToText();
    } else if (event->type() == QEvent::PaletteChange && m_glyphs && !drawsCurrentGlyphs()) {
        // The window's background colour passes through here too; only a
        // new text colour needs new images.
        m_glyphs.reset();
        update();
    }
}

void ReadoutLabel::fitToText()
{
    m_penStart = 0;
    resize(sizeHint());
    update();
}
