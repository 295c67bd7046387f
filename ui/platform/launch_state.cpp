/*
 * Shows a window maximized or minimized when the process that started the program on Windows asked
 * for it, and in the ordinary way otherwise.
 */
#include "launch_state.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace chrovant::platform {

void showAsLaunched(QWidget *window)
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // wShowWindow means nothing unless this flag is set.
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
#endif
    window->show();
}

} // namespace chrovant::platform
