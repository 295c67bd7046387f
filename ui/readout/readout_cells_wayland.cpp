// SPDX-License-Identifier: MIT
#include "cell_images.h"
#include "glyph_set.h"
#include "native/wayland_connection.h"
#include "readout_cells.h"
#include "shared_cache.h"

#include <QPainter>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <QtDebug>

#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace chrovant::readout {

namespace {

// QImage's RGB32 and ARGB32_Premultiplied are Wayland's XRGB8888 and
// ARGB8888 in a little-endian machine's memory.
wl_buffer *bufferHolding(wl_shm *shm, const QImage &image, wl_shm_format format)
{
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    const int fd = memfd_create("chrovant-cell", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::size_t written = 0;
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
    close(fd);
    return buffer;
}

// Every character's cell as a buffer, made at once and shared like the
// glyphs. Each cell reaches up to a row of the background above every
// character's ink: its first pixel, which a character's surface shrinks to
// when its place shows another character, is background wherever it lies.
class CellBuffers {
public:
    struct Cell {
        wl_buffer *buffer = nullptr; // none for a blank
        QRect area;                  // from the top left of the character's ink
    };

    CellBuffers(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs, const QColor &background)
        : m_images(glyphs, background)
    {
        constexpr std::string_view kShown = "0123456789: ";
        std::array<CellImages::Cell, GlyphSet::kCharacters> made;
        // From the baseline, as every place's cells stand on one.
        const auto topOf = [&](char character) {
            return glyphs->glyph(character).deviceOffset.y() + made[GlyphSet::indexOf(character)].area.top();
        };
        int backgroundRow = std::numeric_limits<int>::max();
        for (char character : kShown) {
            made[GlyphSet::indexOf(character)] = m_images.make(character);
            if (!made[GlyphSet::indexOf(character)].image.isNull())
                backgroundRow = std::min(backgroundRow, topOf(character) - 1);
        }
        for (char character : kShown) {
            const CellImages::Cell &ink = made[GlyphSet::indexOf(character)];
            if (ink.image.isNull())
                continue;
            const int above = topOf(character) - backgroundRow;
            QImage image(ink.image.width(), ink.image.height() + above, QImage::Format_RGB32);
            image.fill(background);
            QPainter(&image).drawImage(0, above, ink.image);
            Cell &cell = m_cells[GlyphSet::indexOf(character)];
            cell = {bufferHolding(shm, image, WL_SHM_FORMAT_XRGB8888), ink.area.adjusted(0, -above, 0, 0)};
            if (!cell.buffer)
                qWarning("chrovant: no shared memory for the readout's character '%c'", character);
        }
    }
    ~CellBuffers()
    {
        for (const Cell &cell : m_cells) {
            if (cell.buffer)
                wl_buffer_destroy(cell.buffer);
        }
    }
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

std::shared_ptr<CellBuffers> sharedCells(wl_shm *shm, const std::shared_ptr<GlyphSet> &glyphs, const QColor &background)
{
    static SharedCache<CellBuffers> sets;
    return sets.get([&](const CellBuffers &set) { return set.madeFrom(*glyphs, background); },
                    [&] { return std::make_shared<CellBuffers>(shm, glyphs, background); });
}

// A surface of the program's own, placed on a parent, that takes no input:
// clicks belong to the window below.
struct ChildSurface {
    wl_surface *surface = nullptr;
    wl_subsurface *subsurface = nullptr;
    wp_viewport *viewport = nullptr; // a character's, which shrinks it

    void make(const native::WaylandGlobals &globals, wl_surface *parent)
    {
        surface = wl_compositor_create_surface(globals.compositor);
        subsurface = wl_subcompositor_get_subsurface(globals.subcompositor, surface, parent);
        wl_region *nothing = wl_compositor_create_region(globals.compositor);
        wl_surface_set_input_region(surface, nothing);
        wl_region_destroy(nothing);
    }
    void destroy()
    {
        if (viewport)
            wp_viewport_destroy(viewport);
        if (subsurface)
            wl_subsurface_destroy(subsurface);
        if (surface)
            wl_surface_destroy(surface);
        *this = {};
    }
};

// The field is a sub-surface of the window's surface, with a clear pixel
// only to be shown. Each place of the field has a sub-surface of the field's
// for each character it has shown, holding that character's cell from the
// start; the one it shows now is whole, the others are shrunk to their
// background pixel. A tick shrinks one and grows another: the compositor
// gets no buffer, so none comes back released, and nothing wakes the
// program's Wayland threads. The window's own pixels, painted by Qt, are the
// background around the cells.
class WaylandReadoutCells final : public ReadoutCells {
public:
    explicit WaylandReadoutCells(const native::WaylandGlobals &globals) : m_globals(globals) {}
    ~WaylandReadoutCells() override
    {
        destroySurfaces();
        if (m_clear)
            wl_buffer_destroy(m_clear);
    }
    WaylandReadoutCells(const WaylandReadoutCells &) = delete;
    WaylandReadoutCells &operator=(const WaylandReadoutCells &) = delete;

    bool drawsInOwnWindow() const override { return false; }

    bool attach(QWidget &field) override
    {
        QWindow *window = field.window()->windowHandle();
        // The cells are in device pixels, which are the surface's units only
        // where Qt's Wayland scale is 1; and where Qt scales the window
        // itself, its rounding of the field's place is not yet matched.
        wl_surface *parent = window ? native::surfaceOf(window) : nullptr;
        if (!parent || native::bufferScaleOf(window) != 1 || field.devicePixelRatioF() != 1 || !makeClearPixel())
            return false;
        const QPointF logical = field.mapTo(field.window(), QPointF()) +
                                QPointF(window->frameMargins().left(), window->frameMargins().top());
        const QPoint at = logical.toPoint();
        // A field that moves gets surfaces made anew at its new place: sway
        // (1.10) goes on clipping a moved sub-surface to the window's size
        // by where it stood when the window last changed size, so a field
        // that stood beyond a narrower tile would stay hidden there.
        if (parent != m_parent || at != m_fieldAt) {
            makeSurfaces(parent);
            // Takes effect with Qt's next frame of the window, which moves
            // the field's background with it.
            wl_subsurface_set_position(m_field.subsurface, at.x(), at.y());
            m_fieldAt = at;
        }
        return true;
    }

    void drawWith(const std::shared_ptr<GlyphSet> &glyphs, const QColor &background) override
    {
        if (m_cells && m_cells->madeFrom(*glyphs, background))
            return;
        // The characters' surfaces hold the old cells.
        destroyCharacters();
        m_cells = sharedCells(m_globals.shm, glyphs, background);
    }

    void showAll(const Placement &placement, QSize) override { show(placement); }

    void showChanged(const Placement &, const Placement &after) override { show(after); }

    // Qt may make the window's surface anew when it shows it again.
    void hide() override
    {
        destroySurfaces();
        wl_display_flush(m_globals.display);
    }

private:
    struct Character {
        ChildSurface child;
        QPoint at = kNowhere; // in the field
    };
    using Place = std::array<Character, GlyphSet::kCharacters>;

    bool makeClearPixel()
    {
        if (!m_clear) {
            QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
            pixel.fill(Qt::transparent);
            m_clear = bufferHolding(m_globals.shm, pixel, WL_SHM_FORMAT_ARGB8888);
        }
        return m_clear != nullptr;
    }

    void makeSurfaces(wl_surface *parent)
    {
        destroySurfaces();
        m_parent = parent;
        m_field.make(m_globals, parent);
        wl_subsurface_set_desync(m_field.subsurface);
        wl_surface_attach(m_field.surface, m_clear, 0, 0);
    }

    void destroySurfaces()
    {
        destroyCharacters();
        m_field.destroy();
        m_parent = nullptr;
        m_fieldAt = kNowhere;
    }

    void destroyCharacters()
    {
        for (Place &place : m_places) {
            for (Character &character : place) {
                character.child.destroy();
                character.at = kNowhere;
            }
        }
        m_whole.fill(nullptr);
        m_shown = {};
    }

    // The surface of a character at a place, made the first time the place
    // shows it, with the cell it keeps.
    Character &character(std::size_t place, char shown, const CellBuffers::Cell &cell)
    {
        Character &character = m_places[place][GlyphSet::indexOf(shown)];
        ChildSurface &child = character.child;
        if (!child.surface) {
            child.make(m_globals, m_field.surface);
            wl_subsurface_set_desync(child.subsurface);
            child.viewport = wp_viewporter_get_viewport(m_globals.viewporter, child.surface);
            wl_surface_attach(child.surface, cell.buffer, 0, 0);
        }
        return character;
    }

    // The cell's first pixel, of the background above every character's ink.
    void shrink(Character &character)
    {
        const wl_fixed_t one = wl_fixed_from_int(1);
        wp_viewport_set_source(character.child.viewport, 0, 0, one, one);
        wp_viewport_set_destination(character.child.viewport, 1, 1);
        wl_surface_commit(character.child.surface);
    }

    void grow(Character &character, QSize size)
    {
        const wl_fixed_t unset = wl_fixed_from_int(-1);
        wp_viewport_set_source(character.child.viewport, unset, unset, unset, unset);
        wp_viewport_set_destination(character.child.viewport, -1, -1);
        wl_surface_damage(character.child.surface, 0, 0, size.width(), size.height());
        wl_surface_commit(character.child.surface);
    }

    // No allocation once each place has shown each of its characters: the
    // old character shrinks and the new one grows, each at its own commit.
    // Where a character moved, the field commits its new place first.
    void show(const Placement &placement)
    {
        if (!m_field.surface)
            return;
        for (std::size_t i = 0; i < kMaxFieldLength; ++i) {
            const Placed &shown = placement[i];
            if (shown == m_shown[i])
                continue;
            m_shown[i] = shown;
            if (Character *old = std::exchange(m_whole[i], nullptr))
                shrink(*old);
            const CellBuffers::Cell &cell = m_cells->cell(shown.character);
            if (!shown.image || !cell.buffer)
                continue;
            Character &now = character(i, shown.character, cell);
            const QPoint at = shown.origin + cell.area.topLeft();
            if (at != now.at) {
                wl_subsurface_set_position(now.child.subsurface, at.x(), at.y());
                wl_surface_commit(m_field.surface);
                now.at = at;
            }
            grow(now, cell.area.size());
            m_whole[i] = &now;
        }
        wl_display_flush(m_globals.display);
    }

    static constexpr QPoint kNowhere{-1000000, -1000000};

    const native::WaylandGlobals &m_globals;
    wl_buffer *m_clear = nullptr;
    wl_surface *m_parent = nullptr;
    ChildSurface m_field;
    QPoint m_fieldAt = kNowhere;
    std::shared_ptr<CellBuffers> m_cells;
    std::array<Place, kMaxFieldLength> m_places;
    Placement m_shown{};
    std::array<Character *, kMaxFieldLength> m_whole{};
};

} // namespace

std::unique_ptr<ReadoutCells> makeWaylandCells()
{
    const native::WaylandGlobals *globals = native::waylandGlobals();
    if (!globals || !globals->viewporter || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return nullptr;
    return std::make_unique<WaylandReadoutCells>(*globals);
}

} // namespace chrovant::readout
