// SPDX-License-Identifier: MIT
#include "cell_images.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace chrovant::readout {

namespace {

QRect inkOf(const GlyphSet::Glyph &glyph)
{
    return {glyph.deviceOffset, glyph.image.size()};
}

} // namespace

CellImages::CellImages(std::shared_ptr<GlyphSet> glyphs, const QColor &background)
    : m_glyphs(std::move(glyphs)), m_background(background)
{
}

// Every digit's ink from the pen on the baseline, or an empty rectangle
// where a cell that large would reach into the next digit's ink.
QRect CellImages::digitArea()
{
    if (m_digitAreaKnown)
        return m_digitArea;
    m_digitAreaKnown = true;
    QRect area;
    qreal narrowest = std::numeric_limits<qreal>::max();
    for (char digit = '0'; digit <= '9'; ++digit) {
        const GlyphSet::Glyph &glyph = m_glyphs->glyph(digit);
        area |= inkOf(glyph);
        narrowest = std::min(narrowest, glyph.advance);
    }
    // Pens are rounded apart: the next one may be a pixel nearer.
    const int nearestNextPen = static_cast<int>(std::ceil(narrowest * m_glyphs->pixelRatio())) - 1;
    if (area.width() <= nearestNextPen)
        m_digitArea = area;
    return m_digitArea;
}

CellImages::Cell CellImages::make(char character)
{
    const GlyphSet::Glyph &glyph = m_glyphs->glyph(character);
    if (glyph.image.isNull())
        return {};
    const QRect ink = inkOf(glyph);
    const QRect digits = character >= '0' && character <= '9' ? digitArea() : QRect();
    const QRect area = digits.isEmpty() ? ink : digits;

    QImage cell(area.size(), QImage::Format_RGB32);
    cell.fill(m_background);
    // In device pixels, placed exactly.
    QImage inkImage = glyph.image.toImage();
    inkImage.setDevicePixelRatio(1);
    QPainter(&cell).drawImage(ink.topLeft() - area.topLeft(), inkImage);
    return {cell, area.translated(-ink.topLeft())};
}

} // namespace chrovant::readout
