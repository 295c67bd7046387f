// SPDX-License-Identifier: MIT
// How the desktop asked the program's window to appear: a Windows shortcut
// can ask for it maximised or minimised; elsewhere it appears normally.
#pragma once

class QWidget;

namespace chrovant::app {

// Shows the main window in the state the launch asked for.
void showAsLaunched(QWidget *window);

} // namespace chrovant::app
