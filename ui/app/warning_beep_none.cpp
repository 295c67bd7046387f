// SPDX-License-Identifier: MIT
// Built without a sound library: Qt's own beep stands in.
#include "warning_beep.h"

namespace chrovant::app {

bool playSystemWarningSound()
{
    return false;
}

} // namespace chrovant::app
