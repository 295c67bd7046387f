// SPDX-License-Identifier: MIT
// When the tick next has to run. The readout changes as often as its last
// field does, and nobody sees it while the main window is minimised or
// unmapped; only the end of a countdown cannot wait to be seen.
#pragma once

#include "clock.h"
#include "clock_state.h"

#include <optional>

namespace chrovant {

struct TickTiming {
    int milliseconds;
    bool repeating; // every period, rather than once
};

// How to arm Timer1 while it is enabled, given its period: nothing where no
// tick is needed until the readout is seen again.
[[nodiscard]] std::optional<TickTiming> nextTickTiming(const ClockState &state, const Clock &clock, int period,
                                                       bool readoutSeen);

} // namespace chrovant
