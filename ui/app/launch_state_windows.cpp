// SPDX-License-Identifier: MIT
// A shortcut's "Run: maximised / minimised" reaches the program in its
// start-up information.
#include "launch_state.h"

#include <QWidget>

#include <windows.h>

namespace chrovant::app {

void showAsLaunched(QWidget *window)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            window->showMaximized();
            return;
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_MINIMIZE:
            window->showMinimized();
            return;
        default:
            break;
        }
    }
    window->show();
}

} // namespace chrovant::app
