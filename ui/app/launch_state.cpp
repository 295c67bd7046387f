// SPDX-License-Identifier: MIT
// Elsewhere than on Windows the desktop asks for nothing: the window shows.
#include "launch_state.h"

#include <QWidget>

namespace chrovant::app {

void showAsLaunched(QWidget *window)
{
    window->show();
}

} // namespace chrovant::app
