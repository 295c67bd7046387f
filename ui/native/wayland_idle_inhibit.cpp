// SPDX-License-Identifier: MIT
#include "wayland_idle_inhibit.h"

#include "wayland_connection.h"

#include <QWidget>
#include <QWindow>

#include <idle-inhibit-unstable-v1-client-protocol.h>
#include <wayland-client.h>

namespace chrovant::native {

namespace {

// The window's inhibitor and the surface it was made for, kept with the window.
class HeldInhibitor final : public QObject {
public:
    // The class has no meta-object of its own: it is found by its name.
    static constexpr char kName[] = "chrovant-idle-inhibitor";

    explicit HeldInhibitor(QWidget *window) : QObject(window) { setObjectName(QLatin1String(kName)); }
    HeldInhibitor(const HeldInhibitor &) = delete;
    HeldInhibitor &operator=(const HeldInhibitor &) = delete;
    // The window owns this object as its parent, so the inhibitor ends with the window at the
    // latest.
    ~HeldInhibitor() override { release(); }

    void hold(zwp_idle_inhibit_manager_v1 *manager, wl_surface *surface)
    {
        // A different surface means Qt has made the window's surface anew, and an inhibitor bound
        // to the old one no longer keeps the screen awake.
        if (m_inhibitor && m_surface == surface)
            return;
        release();
        m_inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(manager, surface);
        m_surface = surface;
        // Requests wait in a client-side buffer; the flush sends this one now rather than whenever
        // Qt next flushes. The globals need no null test, as inhibitIdle has already checked them.
        wl_display_flush(waylandGlobals()->display);
    }

    void release()
    {
        if (!m_inhibitor)
            return;
        zwp_idle_inhibitor_v1_destroy(m_inhibitor);
        m_inhibitor = nullptr;
        m_surface = nullptr;
        if (const WaylandGlobals *globals = waylandGlobals())
            wl_display_flush(globals->display);
    }

private:
    zwp_idle_inhibitor_v1 *m_inhibitor = nullptr;
    wl_surface *m_surface = nullptr;
};

} // namespace

bool inhibitIdle(QWidget *window, bool inhibit)
{
    const WaylandGlobals *globals = waylandGlobals();
    if (!globals || !globals->idleInhibitManager)
        return false;
    // The cast rests on the name alone. The search stops at direct children so that an inhibitor
    // belonging to a nested widget is not taken for this window's.
    auto *held = static_cast<HeldInhibitor *>(
        window->findChild<QObject *>(QLatin1String(HeldInhibitor::kName), Qt::FindDirectChildrenOnly));
    if (!held)
        held = new HeldInhibitor(window);
    // A window not yet created has no surface, and a request to inhibit then releases whatever is
    // held.
    wl_surface *surface = window->windowHandle() ? surfaceOf(window->windowHandle()) : nullptr;
    if (inhibit && surface)
        held->hold(globals->idleInhibitManager, surface);
    else
        held->release();
    // True means the compositor supports inhibiting, not that an inhibitor is held: without a
    // surface the caller has to ask again once the window has one.
    return true;
}

} // namespace chrovant::native
