// SPDX-License-Identifier: MIT
#include "x11_keyboard.h"

#include "x11_connection.h"

#include <QtGlobal>

#include <xcb/xcb.h>
// xkb.h names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace chrovant::native {

void reportOnlyRealKeyReleases()
{
    xcb_connection_t *xcb = connection();
    if (!xcb)
        return;
    // Qt has already set up XKB on its connection, which the request needs.
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const ReplyPtr<xcb_xkb_per_client_flags_reply_t> reply(xcb_xkb_per_client_flags_reply(
        xcb, xcb_xkb_per_client_flags(xcb, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    if (!reply || !(reply->value & flag))
        qWarning("chrovant: the X server repeats held keys as releases too");
}

} // namespace chrovant::native
