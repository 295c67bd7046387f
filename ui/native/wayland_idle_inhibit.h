// SPDX-License-Identifier: MIT
// Wayland's idle-inhibit protocol: a surface that holds an inhibitor keeps
// the compositor from blanking the screen while the surface can be seen,
// where no screen-saver service is there to ask (sway and other wlroots
// compositors).
#pragma once

class QWidget;

namespace chrovant::native {

// Holds an inhibitor on the window's surface, or lets it go; false off
// Wayland or where the compositor lacks the protocol. A window whose surface
// Qt made anew gets an inhibitor on the new one.
bool inhibitIdle(QWidget *window, bool inhibit);

} // namespace chrovant::native
