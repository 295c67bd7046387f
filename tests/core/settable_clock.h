// SPDX-License-Identifier: MIT
// A clock the test moves by hand.
#pragma once

#include "clock.h"

namespace chrovant::testing {

// A duration in seconds as a TDateTime.
[[nodiscard]] inline TDateTime seconds(double value)
{
    return value / 86'400.0;
}

class SettableClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override { return m_now; }
    void set(TDateTime now) { m_now = now; }
    void advanceMs(double milliseconds) { m_now += milliseconds / static_cast<double>(kMsPerDay); }

private:
    TDateTime m_now = 46'000.5; // an afternoon in 2025
};

} // namespace chrovant::testing
