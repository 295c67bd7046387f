// SPDX-License-Identifier: MIT
// Qt's own Wayland connection, on which the program makes a few surfaces of
// its own, and the surfaces and top-levels Qt made for its windows; built
// only where libwayland-client is.
#pragma once

class QWindow;
struct wl_compositor;
struct wl_display;
struct wl_shm;
struct wl_subcompositor;
struct wl_surface;
struct wp_viewporter;
struct zwp_idle_inhibit_manager_v1;
struct xdg_toplevel;

namespace chrovant::native {

struct WaylandGlobals {
    wl_display *display;
    wl_compositor *compositor;
    wl_subcompositor *subcompositor;
    wl_shm *shm;
    wp_viewporter *viewporter;                       // none where the compositor lacks it
    zwp_idle_inhibit_manager_v1 *idleInhibitManager; // likewise
};

// Bound once on Qt's connection and kept while it lasts. None off Wayland
// or where the compositor lacks one of them.
[[nodiscard]] const WaylandGlobals *waylandGlobals();

// The window's surface, none before Qt made it. It changes when Qt hides
// the window and shows it again.
[[nodiscard]] wl_surface *surfaceOf(QWindow *window);

// The window's xdg-shell top-level, none off Wayland or before Qt made it;
// it changes as the surface does.
[[nodiscard]] xdg_toplevel *toplevelOf(QWindow *window);

// How many buffer pixels Qt gives the window's surface per surface unit.
[[nodiscard]] double bufferScaleOf(QWindow *window);

} // namespace chrovant::native
