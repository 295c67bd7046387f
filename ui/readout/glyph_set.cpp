// SPDX-License-Identifier: MIT
#include "glyph_set.h"

#include "shared_cache.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace chrovant::readout {

std::shared_ptr<GlyphSet> GlyphSet::shared(const QFont &font, const QColor &colour, qreal pixelRatio)
{
    static SharedCache<GlyphSet> sets;
    return sets.get([&](const GlyphSet &set) { return set.drawsWith(font, colour, pixelRatio); },
                    [&] { return std::make_shared<GlyphSet>(font, colour, pixelRatio); });
}

GlyphSet::GlyphSet(const QFont &font, const QColor &colour, qreal pixelRatio)
    : m_font(font), m_colour(colour), m_pixelRatio(pixelRatio), m_ascent(QFontMetricsF(font).ascent())
{
}

std::size_t GlyphSet::indexOf(char character)
{
    if (character >= '0' && character <= '9')
        return static_cast<std::size_t>(character - '0');
    // Slot 10 is the colon; 11 stands for every other character, which glyph() then treats as a
    // space.
    return character == ':' ? 10 : 11;
}

// The pixmaps have all three baked in, so a set serves only an exact match.
bool GlyphSet::drawsWith(const QFont &font, const QColor &colour, qreal pixelRatio) const
{
    return font == m_font && colour == m_colour && pixelRatio == m_pixelRatio;
}

const GlyphSet::Glyph &GlyphSet::glyph(char character)
{
    const std::size_t index = indexOf(character);
    Glyph &cached = m_glyphs[index];
    if (m_made[index])
        return cached;
    // Marked before the blank's early return, so that a blank is not measured again either.
    m_made[index] = true;

    const QString text(QLatin1Char(index == 11 ? ' ' : character));
    const QFontMetricsF metrics(m_font);
    cached.advance = metrics.horizontalAdvance(text);
    // A pixel around the ink for antialiasing.
    const QRectF ink = metrics.tightBoundingRect(text).adjusted(-1, -1, 1, 1);
    // The padding makes even an empty rectangle 2 wide, so the space is tested by its text. Its
    // image stays null and only the advance counts.
    if (text == QLatin1String(" ") || ink.isEmpty())
        return cached;
    // Both corners are inside a QRect: ink from -0.4 to 9.2 gives -1 to 10, which is 12 pixels
    // wide, or 24 device pixels at a ratio of 2.
    const QRect area(QPoint(static_cast<int>(std::floor(ink.left())), static_cast<int>(std::floor(ink.top()))),
                     QPoint(static_cast<int>(std::ceil(ink.right())), static_cast<int>(std::ceil(ink.bottom()))));
    cached.deviceOffset = (QPointF(area.topLeft()) * m_pixelRatio).toPoint();
    cached.image = QPixmap(area.size() * m_pixelRatio);
    cached.image.setDevicePixelRatio(m_pixelRatio);
    cached.image.fill(Qt::transparent);
    QPainter painter(&cached.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    // Moves the baseline pen so that the ink lands inside the pixmap: an area starting at (-1,
    // -12) puts the pen at (1, 12).
    painter.drawText(-QPointF(area.topLeft()), text);
    return cached;
}

} // namespace chrovant::readout
