// SPDX-License-Identifier: MIT
// Shows a window while the keys stay with a widget of another window, as
// after the show-laps button, where Start keeps the keys. Where the window
// system honours a show without activation (X11, Windows), it is one; where
// it activates every window it maps and gives no activation back (Wayland
// compositors), the keys typed into the shown window go to the keeper until
// the user turns to that window: clicks into it, or leaves it and comes back.
#pragma once

class QWidget;

namespace chrovant::keys {

void showKeepingKeys(QWidget *window, QWidget *keeper);

} // namespace chrovant::keys
