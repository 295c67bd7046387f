// SPDX-License-Identifier: MIT
#include "warning_beep.h"

#include <QApplication>

namespace chrovant::app {

void playWarningBeep()
{
    // Qt's beep stands in only where the system's sound reports false.
    if (!playSystemWarningSound())
        QApplication::beep();
}

} // namespace chrovant::app
