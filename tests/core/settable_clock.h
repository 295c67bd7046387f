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

// Local time is universal time plus an offset, as in a time zone; the offset
// is zero unless the test changes it.
class SettableClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override { return m_utc + m_utcOffset; }
    [[nodiscard]] TDateTime nowUtc() const override { return m_utc; }
    // The wall clock set: local and universal time move together.
    void set(TDateTime now) { m_utc = now - m_utcOffset; }
    void advanceMs(double milliseconds) { m_utc += milliseconds / static_cast<double>(kMsPerDay); }
    // Daylight saving begins or ends, or the zone changes: local time moves,
    // universal time does not.
    void setUtcOffsetHours(double hours) { m_utcOffset = hours / 24.0; }

private:
    TDateTime m_utc = 46'000.5; // an afternoon in 2025
    TDateTime m_utcOffset = 0.0;
};

} // namespace chrovant::testing
