// SPDX-License-Identifier: MIT
// Where the clock logic reads the current moment from. The program uses the
// system's wall clock; tests substitute a clock they set themselves.
#pragma once

#include "date_time.h"

namespace chrovant {

// Both readings are the same moment, days since 30 December 1899.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time: what the watch shows.
    [[nodiscard]] virtual TDateTime Now() const = 0;
    // Universal time, which daylight saving and a change of time zone leave
    // alone: what counts and countdowns are measured against.
    [[nodiscard]] virtual TDateTime nowUtc() const = 0;
};

// The system's clock to the millisecond: the watch shows local time and runs
// across midnight without a break.
class SystemClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override;
    [[nodiscard]] TDateTime nowUtc() const override;
};

} // namespace chrovant
