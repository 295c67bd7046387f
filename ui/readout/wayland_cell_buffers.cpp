// SPDX-License-Identifier: MIT
#include "wayland_cell_buffers.h"

#include "shared_cache.h"

#include <QPainter>
#include <QtDebug>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace chrovant::readout {

// QImage's RGB32 and ARGB32_Premultiplied are Wayland's XRGB8888 and
// ARGB8888 in a little-endian machine's memory.
wl_buffer *bufferHolding(wl_shm *shm, const QImage &image, wl_shm_format format)
{
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    const int fd = memfd_create("chrovant-cell", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::size_t written = 0;
    // write() may take fewer bytes than asked for, so each round goes on where the last one
    // stopped. An error or a zero leaves the count short, and then no buffer is made.
    while (written < bytes) {
        const ssize_t now = write(fd, image.constBits() + written, bytes - written);
        if (now <= 0)
            break;
        written += static_cast<std::size_t>(now);
    }
    wl_buffer *buffer = nullptr;
    if (written == bytes) {
        wl_shm_pool *pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
        buffer = wl_shm_pool_create_buffer(pool, 0, image.width(), image.height(),
                                           static_cast<std::int32_t>(image.bytesPerLine()), format);
        // The buffer keeps the memory.
        wl_shm_pool_destroy(pool);
    }
    // libwayland duplicates the descriptor when it takes the request, so this one can be closed
    // before anything is sent.
    close(fd);
    return buffer;
}

CellBuffers::CellBuffers(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs, const QColor &background)
    : m_images(glyphs, background)
{
    constexpr std::string_view kShown = "0123456789: ";
    std::array<CellImages::Cell, GlyphSet::kCharacters> made;
    // From the baseline, as every place's cells stand on one.
    const auto topOf = [&](char character) {
        return glyphs->glyph(character).deviceOffset.y() + made[GlyphSet::indexOf(character)].area.top();
    };
    // Two passes are needed: the row above the highest ink must be known from all the characters
    // before any cell can be extended up to it.
    int backgroundRow = std::numeric_limits<int>::max();
    for (char character : kShown) {
        made[GlyphSet::indexOf(character)] = m_images.make(character);
        if (!made[GlyphSet::indexOf(character)].image.isNull())
            backgroundRow = std::min(backgroundRow, topOf(character) - 1);
    }
    for (char character : kShown) {
        const CellImages::Cell &ink = made[GlyphSet::indexOf(character)];
        // A blank keeps the default cell, with no buffer and an empty area.
        if (ink.image.isNull())
            continue;
        // At least 1, since the row lies above every top. With tops at -300 and -304 the row is
        // -305, and the cells gain 5 rows and 1 row.
        const int above = topOf(character) - backgroundRow;
        QImage image(ink.image.width(), ink.image.height() + above, QImage::Format_RGB32);
        image.fill(background);
        // The temporary painter ends with this statement, so the pixels are finished before they
        // are copied into the buffer.
        QPainter(&image).drawImage(0, above, ink.image);
        Cell &cell = m_cells[GlyphSet::indexOf(character)];
        // The area's top moves up by the rows added, which leaves the ink itself where it was.
        cell = {bufferHolding(shm, image, WL_SHM_FORMAT_XRGB8888), ink.area.adjusted(0, -above, 0, 0)};
        if (!cell.buffer)
            qWarning("chrovant: no shared memory for the readout's character '%c'", character);
    }
}

CellBuffers::~CellBuffers()
{
    // Blanks and cells whose buffer could not be made hold null, which must not reach
    // wl_buffer_destroy.
    for (const Cell &cell : m_cells) {
        if (cell.buffer)
            wl_buffer_destroy(cell.buffer);
    }
}

std::shared_ptr<CellBuffers> sharedCells(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs, const QColor &background)
{
    // The cache holds weak references: a set and its buffers go with the last field that uses
    // them, and a later request makes them anew.
    static SharedCache<CellBuffers> sets;
    return sets.get([&](const CellBuffers &set) { return set.madeFrom(*glyphs, background); },
                    [&] { return std::make_shared<CellBuffers>(shm, glyphs, background); });
}

void ChildSurface::make(const native::WaylandGlobals &globals, wl_surface *parent)
{
    surface = wl_compositor_create_surface(globals.compositor);
    subsurface = wl_subcompositor_get_subsurface(globals.subcompositor, surface, parent);
    // A new surface accepts input everywhere, so it is given an empty region. The request copies
    // the region, which can go at once; the setting takes effect with the surface's next commit.
    wl_region *nothing = wl_compositor_create_region(globals.compositor);
    wl_surface_set_input_region(surface, nothing);
    wl_region_destroy(nothing);
}

void ChildSurface::destroy()
{
    // The viewport and the sub-surface role belong to the surface and go before it. Clearing the
    // pointers afterwards makes a second destroy() harmless and lets make() be called again.
    if (viewport)
        wp_viewport_destroy(viewport);
    if (subsurface)
        wl_subsurface_destroy(subsurface);
    if (surface)
        wl_surface_destroy(surface);
    *this = {};
}

} // namespace chrovant::readout
