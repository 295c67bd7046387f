// SPDX-License-Identifier: MIT
// A clock that moves on by one timer period at every reading, as a running
// count sees it, so benchmarks tick through changing readouts.
#pragma once

#include "clock.h"

namespace chrovant::bench {

class SteppingClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override { return m_now += 10.0 / kMsPerDay; }
    // Local time is universal time here.
    [[nodiscard]] TDateTime nowUtc() const override { return Now(); }

private:
    mutable TDateTime m_now = 46'000.5;
};

} // namespace chrovant::bench
