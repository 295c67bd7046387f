// SPDX-License-Identifier: MIT
// The system's warning sound, as its message boxes play it.
#include "warning_beep.h"

#include <windows.h>

namespace chrovant::app {

bool playSystemWarningSound()
{
    return MessageBeep(MB_ICONWARNING) != 0;
}

} // namespace chrovant::app
