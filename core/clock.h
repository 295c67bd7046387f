// SPDX-License-Identifier: MIT
// Where the clock logic reads the current moment from. The program uses the
// system's local wall clock; tests substitute a clock they set themselves.
#pragma once

#include "date_time.h"

namespace chrovant {

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual TDateTime Now() const = 0;
};

// Local date and time to the millisecond, so the watch shows local time and a
// count runs across midnight without a break.
class SystemClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override;
};

} // namespace chrovant
