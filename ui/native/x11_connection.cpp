// SPDX-License-Identifier: MIT
#include "x11_connection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace chrovant::native {

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *native = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_screen_t *firstScreen(xcb_connection_t *xcb)
{
    // The iterator begins at the first root, whatever screen number the display names. The screen
    // belongs to the connection's setup data, so callers must not free it.
    return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
}

} // namespace chrovant::native
