// SPDX-License-Identifier: MIT
#include "glyph_set.h"
#include "native/wayland_connection.h"
#include "readout_cells.h"
#include "wayland_cell_buffers.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace chrovant::readout {

namespace {

// The readout's frame callbacks come on a queue of its own, dispatched each
// time the program has handled what woke it: Qt 6.8 keeps its objects on a
// queue of its own and leaves the default one undispatched.
wl_event_queue *frameQueue(wl_display *display)
{
    static wl_event_queue *const queue = [display] {
        wl_event_queue *made = wl_display_create_queue(display);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         QCoreApplication::instance(),
                         [display, made] { wl_display_dispatch_queue_pending(display, made); });
        return made;
    }();
    return queue;
}

// The field is a sub-surface of the window's surface, with a clear pixel
// only to be shown. Each place of the field has a sub-surface of the field's
// for each character it has shown, holding that character's cell from the
// start; the one it shows now is whole, the others are shrunk to their
// background pixel. A tick shrinks one and grows another: the compositor
// gets no buffer, so none comes back released, and nothing wakes the
// program's Wayland threads. The window's own pixels, painted by Qt, are the
// background around the cells.
//
// The count changes faster than a screen shows: a change is committed only
// once the compositor has shown the last one (its frame callback), the
// newest reading then, so the compositor gets one commit a frame. A frame
// that does not come (a hidden window, a compositor that stops sending
// them) holds nothing back for longer than kFrameWait.
class WaylandReadoutCells final : public ReadoutCells {
public:
    explicit WaylandReadoutCells(const native::WaylandGlobals &globals) : m_globals(globals)
    {
        m_frameWait.setSingleShot(true);
        m_frameWait.setInterval(kFrameWait);
        m_frameWait.callOnTimeout([this] { showLatest(); });
    }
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

    void showAll(const Placement &placement, QSize) override
    {
        m_behind = false;
        show(placement);
    }

    void showChanged(const Placement &, const Placement &after) override
    {
        if (m_frameWait.isActive()) {
            m_latest = after;
            m_behind = true;
            return;
        }
        show(after);
    }

    bool awaitsFrame() const override { return m_frameWait.isActive(); }

    void callOnFrameShown(std::function<void()> shown) override { m_frameShown = std::move(shown); }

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
        forgetFrame();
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
        commitShowing(character.child.surface);
    }

    // The first character a change grows asks when the compositor shows it,
    // as every surface a change commits is shown in the same frame; not one
    // it shrinks, which weston may find hidden and never tell of.
    void commitShowing(wl_surface *surface)
    {
        if (!m_frame) {
            static const wl_callback_listener listener{[](void *cells, wl_callback *, std::uint32_t) {
                static_cast<WaylandReadoutCells *>(cells)->frameShown();
            }};
            m_frame = wl_surface_frame(surface);
            wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(m_frame), frameQueue(m_globals.display));
            wl_callback_add_listener(m_frame, &listener, this);
            m_frameWait.start();
        }
        wl_surface_commit(surface);
    }

    void frameShown()
    {
        forgetFrame();
        showLatest();
        if (m_frameShown)
            m_frameShown();
    }

    void showLatest()
    {
        if (std::exchange(m_behind, false))
            show(m_latest);
    }

    // A frame asked for and not yet shown is never waited for again.
    void forgetFrame()
    {
        if (m_frame)
            wl_callback_destroy(std::exchange(m_frame, nullptr));
        m_frameWait.stop();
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
    wl_callback *m_frame = nullptr;
    QTimer m_frameWait;
    std::function<void()> m_frameShown;
    // The newest reading, not yet committed while a frame is awaited.
    Placement m_latest{};
    bool m_behind = false;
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
