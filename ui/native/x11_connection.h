// SPDX-License-Identifier: MIT
// Qt's own X connection, which the program's few direct X requests share;
// built only where libxcb is.
#pragma once

#include <cstdlib>
#include <memory>

struct xcb_connection_t;
struct xcb_screen_t;

namespace chrovant::native {

// None off X11, where the offscreen platform also answers the X11 interface.
[[nodiscard]] xcb_connection_t *connection();

// The screen the program's windows are on.
[[nodiscard]] xcb_screen_t *firstScreen(xcb_connection_t *xcb);

// A reply from the X server, which libxcb leaves to the caller to free.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

} // namespace chrovant::native
