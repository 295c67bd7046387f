// SPDX-License-Identifier: MIT
#include "readout_label.h"

#include "glyph_set.h"
#include "readout_accessible.h"
#include "readout_cells.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace chrovant::readout {

ReadoutLabel::ReadoutLabel(QWidget *parent, Drawing drawing) : QWidget(parent)
{
    describeReadoutToScreenReaders();
    // Clicks and double-clicks belong to the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (drawing == Drawing::Fastest)
        m_cells = ReadoutCells::make();
    if (m_cells)
        m_cells->callOnFrameShown([this] { emit frameShown(); });
    if (m_cells && m_cells->drawsInOwnWindow()) {
        // A window of the field's own, which Qt neither fills nor paints.
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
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
    text = text.substr(0, kMaxFieldLength);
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
    const Placement before = placed(previous, previousLength);
    const Placement after = placed(m_chars, m_length);
    if (m_cells) {
        if (m_cellsAttached) {
            m_cells->drawWith(m_glyphs, palette().color(QPalette::Window));
            m_cells->showChanged(before, after);
        }
        return;
    }

    // One rectangle around the ink of every character that changed, painted
    // at once: a posted update would cost the tick another pass of the event
    // loop and a few allocations inside Qt.
    QRect dirty;
    for (std::size_t i = 0; i < kMaxFieldLength; ++i) {
        if (before[i] != after[i])
            dirty |= inkRect(before[i]) | inkRect(after[i]);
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

bool ReadoutLabel::dropStaleGlyphs()
{
    if (!m_glyphs || m_glyphs->drawsWith(font(), palette().color(QPalette::WindowText), devicePixelRatioF()))
        return false;
    m_glyphs.reset();
    return true;
}

namespace {

// A colon field's pen may start left of the field: qRound would round its
// halves the other way.
int roundHalfUp(qreal value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

// Each character on whole device pixels, the pen's and the ink's offsets
// rounded apart, so that a character keeps its ink's place within a cell.
Placement ReadoutLabel::placed(const Characters &chars, std::size_t length)
{
    Placement placement{};
    GlyphSet &set = glyphs();
    const qreal ratio = set.pixelRatio();
    const int baseline = qRound(set.ascent() * ratio);
    qreal pen = m_penStart;
    for (std::size_t i = 0; i < length; ++i) {
        const GlyphSet::Glyph &shown = set.glyph(chars[i]);
        if (!shown.image.isNull())
            placement[i] = {chars[i], &shown.image, QPoint(roundHalfUp(pen * ratio), baseline) + shown.deviceOffset};
        pen += shown.advance;
    }
    return placement;
}

// An eighth of a device pixel past the corner: at a fractional pixel ratio,
// Qt rounds the point the way it rounds the field's own place in the window,
// as the window system's cells do.
QPointF ReadoutLabel::logicalOrigin(const Placed &shown) const
{
    return (QPointF(shown.origin) + QPointF(0.125, 0.125)) / m_glyphs->pixelRatio();
}

QRect ReadoutLabel::inkRect(const Placed &shown) const
{
    return shown.image ? QRectF(logicalOrigin(shown), shown.image->deviceIndependentSize()).toAlignedRect() : QRect();
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    dropStaleGlyphs(); // moved to a screen of another pixel ratio
    if (m_cells) {
        drawAllFromCells();
        return;
    }
    QPainter painter(this);
    for (const Placed &shown : placed(m_chars, m_length)) {
        if (shown.image && event->rect().intersects(inkRect(shown)))
            painter.drawPixmap(logicalOrigin(shown), *shown.image);
    }
}

QPaintEngine *ReadoutLabel::paintEngine() const
{
    return m_cells && m_cells->drawsInOwnWindow() ? nullptr : QWidget::paintEngine();
}

void ReadoutLabel::drawAllFromCells()
{
    if (!m_cells->attach(*this)) {
        dropCells();
        return;
    }
    m_cellsAttached = true;
    const Placement placement = placed(m_chars, m_length);
    m_cells->drawWith(m_glyphs, palette().color(QPalette::Window));
    m_cells->showAll(placement, (QSizeF(size()) * m_glyphs->pixelRatio()).toSize() + QSize(1, 1));
}

bool ReadoutLabel::awaitsFrame() const
{
    return m_cells && m_cells->awaitsFrame();
}

// The window system's pixels are not as the cells are made: Qt paints the
// field.
void ReadoutLabel::dropCells()
{
    const bool ownWindow = m_cells->drawsInOwnWindow();
    m_cells.reset();
    m_cellsAttached = false;
    if (ownWindow) {
        setAttribute(Qt::WA_PaintOnScreen, false);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setAttribute(Qt::WA_NoSystemBackground, false);
    }
    update();
}

void ReadoutLabel::centreInkBetween(const QWidget &before, const QWidget &after)
{
    m_penStart = 0;
    QRect deviceInk;
    for (const Placed &shown : placed(m_chars, m_length))
        deviceInk |= shown.deviceRect();
    if (deviceInk.isEmpty())
        return;
    const qreal ratio = m_glyphs->pixelRatio();
    const qreal inkCentre = (deviceInk.left() + deviceInk.right() + 1) / 2.0 / ratio;
    const qreal gapCentre = (before.x() + before.width() + after.x()) / 2.0;
    m_penStart = gapCentre - x() - inkCentre;
    const qreal inkEnd = m_penStart + (deviceInk.right() + 1) / ratio;
    resize(std::max(sizeHint().width(), static_cast<int>(std::ceil(inkEnd))), height());
    // The ink lies in the gap, the field's edges may not: under the digit
    // fields, whose X windows would otherwise hide theirs.
    lower();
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
    } else if (event->type() == QEvent::PaletteChange) {
        // The window's background colour passes through here too; only a
        // new text colour needs new images...
        if (dropStaleGlyphs())
            update();
        // ...but the cells carry the background as well.
        if (m_cellsAttached && isVisible())
            drawAllFromCells();
    }
}

void ReadoutLabel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_cellsAttached)
        m_cells->hide();
}

void ReadoutLabel::fitToText()
{
    m_penStart = 0;
    resize(sizeHint());
    update();
}

} // namespace chrovant::readout
