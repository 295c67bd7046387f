// SPDX-License-Identifier: MIT
// The readout's characters as images, rasterised once per font, colour and
// pixel ratio and shared by every field that draws with the same ones: the
// three digit fields hold one set between them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

#include <array>
#include <memory>

namespace chrovant::readout {

class GlyphSet {
public:
    struct Glyph {
        QPixmap image;       // the character's ink only; null for a blank
        QPoint deviceOffset; // of the image from the pen position on the baseline
        qreal advance = 0;
    };

    // The set for these properties, made if no field holds one yet.
    [[nodiscard]] static std::shared_ptr<GlyphSet> shared(const QFont &font, const QColor &colour, qreal pixelRatio);

    GlyphSet(const QFont &font, const QColor &colour, qreal pixelRatio);

    // Digits, ':' and ' '; anything else draws as a blank.
    static constexpr std::size_t kCharacters = 12;
    [[nodiscard]] static std::size_t indexOf(char character);
    [[nodiscard]] const Glyph &glyph(char character);
    [[nodiscard]] qreal ascent() const { return m_ascent; }
    [[nodiscard]] qreal pixelRatio() const { return m_pixelRatio; }
    [[nodiscard]] bool drawsWith(const QFont &font, const QColor &colour, qreal pixelRatio) const;

private:
    QFont m_font;
    QColor m_colour;
    qreal m_pixelRatio;
    qreal m_ascent;
    std::array<Glyph, kCharacters> m_glyphs;
    std::array<bool, kCharacters> m_made{};
};

} // namespace chrovant::readout
