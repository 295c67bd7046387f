// SPDX-License-Identifier: MIT
// The periodic tick, which computes the reading afresh from the clock and
// writes the three readout fields, and the preset shown in timer mode.
#pragma once

#include "clock_context.h"

namespace chrovant {

// The countdown's starting length, taken anew at every tick.
[[nodiscard]] TDateTime presetDuration(const ClockState &state);

void tick(const ClockContext &context);
void showPreset(const ClockContext &context);

} // namespace chrovant
