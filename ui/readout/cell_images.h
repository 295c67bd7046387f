// SPDX-License-Identifier: MIT
// The images the window system's cells are made from: each character's ink
// on the field's background, opaque, in device pixels. A digit's cell is as
// large as every digit's ink where the digits leave room for that, so that
// one cell replaces any digit; other characters' cells hold their ink only.
#pragma once

#include "glyph_set.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <memory>

namespace chrovant::readout {

class CellImages {
public:
    struct Cell {
        QImage image; // RGB32; null for a blank
        QRect area;   // from the top left of the character's ink
    };

    CellImages(std::shared_ptr<GlyphSet> glyphs, const QColor &background);

    [[nodiscard]] bool madeFrom(const GlyphSet &glyphs, const QColor &background) const
    {
        return m_glyphs.get() == &glyphs && m_background == background;
    }
    [[nodiscard]] const QColor &background() const { return m_background; }

    [[nodiscard]] Cell make(char character);

private:
    [[nodiscard]] QRect digitArea();

    std::shared_ptr<GlyphSet> m_glyphs;
    QColor m_background;
    QRect m_digitArea;
    bool m_digitAreaKnown = false;
};

} // namespace chrovant::readout
