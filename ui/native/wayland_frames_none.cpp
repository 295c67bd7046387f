// SPDX-License-Identifier: MIT
// Built without Wayland's client library: Qt decides on its own.
#include "wayland_frames.h"

namespace chrovant::native {

void skipOpenGlWhereTheCompositorDrawsFrames() {}

} // namespace chrovant::native
