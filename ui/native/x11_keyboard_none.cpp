// SPDX-License-Identifier: MIT
// Built without XKB for X11: Qt's own detection of repeats stands.
#include "x11_keyboard.h"

namespace chrovant::native {

void reportOnlyRealKeyReleases() {}

} // namespace chrovant::native
