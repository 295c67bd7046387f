// SPDX-License-Identifier: MIT
#include "tick_schedule.h"

#include "readout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace chrovant {

std::optional<TickTiming> nextTickTiming(const ClockState &state, const Clock &clock, int period, bool readoutSeen)
{
    if (readoutSeen) {
        if (state.mode != ModeWatch)
            return TickTiming{period, true};
        // The watch changes with the second, as the tick rounds it. Zones
        // differ by whole minutes, so universal time has the same
        // milliseconds, and the time zone is read only by the tick.
        return TickTiming{1'000 - DecodeTime(clock.nowUtc()).millisecond, false};
    }
    if (state.mode != ModeTimer)
        return std::nullopt;
    // A millisecond past the end, so that the tick finds the countdown below
    // zero and ends it with the beep, as it would at its period.
    const double remaining = ((state.startBase - clock.nowUtc()) + presetDuration(state)) * kMsPerDay;
    return TickTiming{static_cast<int>(std::clamp(std::round(remaining) + 1, 0.0, double{INT_MAX})), false};
}

} // namespace chrovant
