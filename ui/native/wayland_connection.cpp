// SPDX-License-Identifier: MIT
#include "wayland_connection.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <idle-inhibit-unstable-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <cstring>

namespace chrovant::native {

namespace {

// A window's surface and top-level have no public form before Qt 6.9, nor
// the connection before Qt 6.5: Qt's platform interface, which changes with
// every Qt release, gives them.
void *nativeResource(const char *name, QWindow *window = nullptr)
{
    // Null without a platform plugin that offers the interface; callers get null for that as they
    // do for a name the plugin does not know.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    // The result is untyped, so each caller must cast to the type that belongs to the name it
    // asked for.
    return window ? native->nativeResourceForWindow(name, window) : native->nativeResourceForIntegration(name);
}

wl_display *qtDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Null when the running platform is not Wayland.
    const auto *wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    return static_cast<wl_display *>(nativeResource("wl_display"));
#endif
}

// The first global of an interface wins. Binding a second one would overwrite the pointer and
// leave the first proxy with no owner.
template <typename Proxy>
void bindOnce(Proxy *&bound, wl_registry *registry, std::uint32_t name, const wl_interface *interface,
              std::uint32_t version)
{
    if (!bound)
        bound = static_cast<Proxy *>(wl_registry_bind(registry, name, interface, version));
}

// Runs once for each global the compositor announces, inside the round trip in bind, whose
// WaylandGlobals arrives as data. An interface that is never announced leaves its field null.
void noteGlobal(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    auto *globals = static_cast<WaylandGlobals *>(data);
    // Version 1 of each is all the program asks of them.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        bindOnce(globals->compositor, registry, name, &wl_compositor_interface, 1);
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        bindOnce(globals->subcompositor, registry, name, &wl_subcompositor_interface, 1);
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        bindOnce(globals->shm, registry, name, &wl_shm_interface, 1);
    else if (std::strcmp(interface, wp_viewporter_interface.name) == 0)
        bindOnce(globals->viewporter, registry, name, &wp_viewporter_interface, 1);
    else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        bindOnce(globals->idleInhibitManager, registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
}

// Needed although it does nothing: libwayland aborts when an event arrives for which the listener
// holds a null function.
void ignoreRemoval(void *, wl_registry *, std::uint32_t) {}

// On a queue of its own, so that the round trip dispatches none of Qt's
// events; the globals then move to the queue Qt dispatches, which drops
// their events, as no listener is set.
WaylandGlobals bind(wl_display *display)
{
    WaylandGlobals globals{display, nullptr, nullptr, nullptr, nullptr, nullptr};
    wl_event_queue *queue = wl_display_create_queue(display);
    // New proxies inherit the queue of the object they are made from. Setting the queue on a
    // wrapper puts the registry, and the globals bound through it, on the private queue from their
    // creation, while Qt's display keeps its own queue.
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
    wl_registry *registry = wl_display_get_registry(wrapped);
    static const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    wl_registry_add_listener(registry, &listener, &globals);
    // Returns once the compositor has answered a request sent after the one for the registry, so
    // the globals it had to announce have passed through noteGlobal by then. The listener writes
    // to the local variable above, which must outlive this call.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    for (void *proxy : {static_cast<void *>(globals.compositor), static_cast<void *>(globals.subcompositor),
                        static_cast<void *>(globals.shm), static_cast<void *>(globals.viewporter),
                        static_cast<void *>(globals.idleInhibitManager)}) {
        // A null queue means the display's default one. The proxies must leave the private queue
        // before it is destroyed below, or they would point to freed memory.
        if (proxy)
            wl_proxy_set_queue(static_cast<wl_proxy *>(proxy), nullptr);
    }
    wl_event_queue_destroy(queue);
    return globals;
}

} // namespace

// The platform test stands before the static, so nothing is bound off Wayland. The first call on
// Wayland binds, and its outcome, complete or not, is kept for later calls.
const WaylandGlobals *waylandGlobals()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    static const WaylandGlobals globals = [] {
        wl_display *display = qtDisplay();
        return display ? bind(display) : WaylandGlobals{};
    }();
    // The viewporter and the idle inhibit manager are left out of the test: a caller that needs
    // one must check its field for null even when this function returns globals.
    const bool complete = globals.display && globals.compositor && globals.subcompositor && globals.shm;
    return complete ? &globals : nullptr;
}

wl_surface *surfaceOf(QWindow *window)
{
    // The handle is the platform window, null until Qt creates it.
    return window->handle() ? static_cast<wl_surface *>(nativeResource("surface", window)) : nullptr;
}

xdg_toplevel *toplevelOf(QWindow *window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !window->handle())
        return nullptr;
    return static_cast<xdg_toplevel *>(nativeResource("xdg_toplevel", window));
}

// With a ratio of 1.5, a surface 100 units wide has a buffer 150 pixels wide. Gives 1 while there
// is no platform window.
double bufferScaleOf(QWindow *window)
{
    return window->handle() ? window->handle()->devicePixelRatio() : 1;
}

} // namespace chrovant::native
