// SPDX-License-Identifier: MIT
// What every clock operation works on: the state, the windows and the clock.
#pragma once

#include "clock.h"
#include "clock_state.h"
#include "clock_view.h"

namespace chrovant {

struct ClockContext {
    ClockState &state;
    ClockView &view;
    const Clock &clock;
};

} // namespace chrovant
