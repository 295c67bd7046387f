// SPDX-License-Identifier: MIT
// Qt 6.4 on Wayland loads the whole OpenGL stack, some 50 MB and a good part
// of the start-up time, only to learn whether it may draw window frames
// itself, even where the compositor draws them. Where the compositor offers
// to draw them (xdg-decoration), Qt is told to load no OpenGL integration:
// the program draws with the processor alone.
#pragma once

namespace chrovant::native {

// Before the application object exists.
void skipOpenGlWhereTheCompositorDrawsFrames();

} // namespace chrovant::native
