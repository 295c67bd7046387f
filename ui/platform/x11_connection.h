// Qt's own X connection, which the program's few direct X requests share;
// built only where libxcb is.
#pragma once

struct xcb_connection_t;

namespace chrovant::platform::x11 {

// None off X11, where the offscreen platform also answers the X11 interface.
[[nodiscard]] xcb_connection_t *connection();

} // namespace chrovant::platform::x11
