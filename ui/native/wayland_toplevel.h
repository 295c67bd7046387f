// SPDX-License-Identifier: MIT
// The Wayland side of window_system.h: what the program tells the compositor
// about a top-level window itself, on Qt's own xdg_toplevel. Every call
// answers false where the window has none (another platform, or not shown).
#pragma once

#include <QSize>

class QWidget;

namespace chrovant::native {

// Sets the bounds of the window's size as the compositor sees them (its
// frame included where Qt draws it), without Qt holding the window to them:
// Qt would refuse a size a tiling compositor gives.
bool setToplevelSizeBounds(QWidget *window, QSize minimum, QSize maximum);

// Tells the compositor that the window belongs to parent, as a dialog does,
// so that a tiling compositor floats it over the parent; Qt's own transient
// parent would also change which window takes the keys.
bool setToplevelParent(QWidget *window, QWidget *parent);

} // namespace chrovant::native
