// SPDX-License-Identifier: MIT
// What the Wayland readout's cells are made of: each character's cell on the
// background as a shared-memory buffer, made once and shared like the
// glyphs, and the sub-surfaces that show them.
#pragma once

#include "cell_images.h"
#include "glyph_set.h"
#include "native/wayland_connection.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <array>
#include <memory>

namespace chrovant::readout {

// The image's pixels as a buffer of the compositor's, or none where there is
// no shared memory.
[[nodiscard]] wl_buffer *bufferHolding(wl_shm *shm, const QImage &image, wl_shm_format format);

// Every character's cell as a buffer, made at once. Each cell reaches up to
// a row of the background above every character's ink: its first pixel,
// which a character's surface shrinks to when its place shows another
// character, is background wherever it lies.
class CellBuffers {
public:
    struct Cell {
        wl_buffer *buffer = nullptr; // none for a blank
        QRect area;                  // from the top left of the character's ink
    };

    CellBuffers(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs, const QColor &background);
    ~CellBuffers();
    CellBuffers(const CellBuffers &) = delete;
    CellBuffers &operator=(const CellBuffers &) = delete;

    [[nodiscard]] bool madeFrom(const GlyphSet &glyphs, const QColor &background) const
    {
        return m_images.madeFrom(glyphs, background);
    }
    [[nodiscard]] const Cell &cell(char character) const { return m_cells[GlyphSet::indexOf(character)]; }

private:
    CellImages m_images;
    std::array<Cell, GlyphSet::kCharacters> m_cells{};
};

// The cells for these glyphs on this background, made where no field has them.
[[nodiscard]] std::shared_ptr<CellBuffers> sharedCells(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs,
                                                       const QColor &background);

// A surface of the program's own, placed on a parent, that takes no input:
// clicks belong to the window below.
struct ChildSurface {
    wl_surface *surface = nullptr;
    wl_subsurface *subsurface = nullptr;
    wp_viewport *viewport = nullptr; // a character's, which shrinks it

    void make(const native::WaylandGlobals &globals, wl_surface *parent);
    void destroy();
};

} // namespace chrovant::readout
