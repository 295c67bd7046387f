/*
 * Hands out the X connection Qt opened, or null off the xcb platform; Qt keeps ownership, so
 * callers must not close it.
 */
#include "x11_connection.h"

#ifdef CHROVANT_HAVE_XCB

#include <QGuiApplication>

namespace chrovant::platform::x11 {

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *native = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

} // namespace chrovant::platform::x11

#endif
