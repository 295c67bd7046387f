// SPDX-License-Identifier: MIT
// The desktop's warning sound. Playing returns at once and never fails,
// also on a machine without sound.
#pragma once

namespace chrovant::app {

void playWarningBeep();

// The system's own warning sound, started without waiting for it; false
// where the system has none to play. One file for each kind of system.
[[nodiscard]] bool playSystemWarningSound();

} // namespace chrovant::app
