// SPDX-License-Identifier: MIT
// Built without Wayland's client library: Qt keeps the bounds itself.
#include "wayland_toplevel.h"

namespace chrovant::native {

bool setToplevelSizeBounds(QWidget *, QSize, QSize)
{
    return false;
}

bool setToplevelParent(QWidget *, QWidget *)
{
    return false;
}

} // namespace chrovant::native
