// SPDX-License-Identifier: MIT
#include "wayland_toplevel.h"

#include "wayland_connection.h"

#include <QWidget>
#include <QWindow>

#include <wayland-client.h>

#include <cstdint>

namespace chrovant::native {

namespace {

// xdg_toplevel's requests, by their order in xdg-shell.xml.
enum Request : std::uint32_t { kSetParent = 1, kSetMaxSize = 7, kSetMinSize = 8 };

wl_proxy *toplevel(const QWidget *window)
{
    return window && window->windowHandle() ? reinterpret_cast<wl_proxy *>(toplevelOf(window->windowHandle()))
                                            : nullptr;
}

} // namespace

bool setToplevelSizeBounds(QWidget *window, QSize minimum, QSize maximum)
{
    wl_proxy *proxy = toplevel(window);
    if (!proxy)
        return false;
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize outerMinimum = minimum + framing;
    // Zero is no bound.
    const auto outerMaximum = [](int maximum, int framing) { return maximum >= QWIDGETSIZE_MAX ? 0 : maximum + framing; };
    wl_proxy_marshal(proxy, kSetMinSize, outerMinimum.width(), outerMinimum.height());
    wl_proxy_marshal(proxy, kSetMaxSize, outerMaximum(maximum.width(), framing.width()),
                     outerMaximum(maximum.height(), framing.height()));
    // The bounds apply with the surface's next commit, which Qt makes with
    // a new frame: committing beside Qt could send a frame Qt has not made.
    window->update();
    return true;
}

bool setToplevelParent(QWidget *window, QWidget *parent)
{
    wl_proxy *proxy = toplevel(window);
    wl_proxy *parentProxy = toplevel(parent);
    if (!proxy || !parentProxy)
        return false;
    wl_proxy_marshal(proxy, kSetParent, parentProxy);
    return true;
}

} // namespace chrovant::native
