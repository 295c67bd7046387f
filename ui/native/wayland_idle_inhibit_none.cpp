// SPDX-License-Identifier: MIT
// Built without Wayland's client library: no surface holds the screen on.
#include "wayland_idle_inhibit.h"

namespace chrovant::native {

bool inhibitIdle(QWidget *, bool)
{
    return false;
}

} // namespace chrovant::native
