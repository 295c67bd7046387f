// SPDX-License-Identifier: MIT
// TDateTime, the day-count moment the clock logic works in, and its split
// into the fields of a readout.
#pragma once

#include <cstdint>

namespace chrovant {

// Days since 30 December 1899 as a double; the fraction is the time of day.
using TDateTime = double;

inline constexpr std::int64_t kMsPerDay = 86'400'000;

struct DecodedTime {
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;

    friend bool operator==(const DecodedTime &, const DecodedTime &) = default;
};

// Splits a non-negative value into the time within its day. The milliseconds
// are rounded half to even, not truncated, so 1.9996 s reads as 2 s.
[[nodiscard]] DecodedTime DecodeTime(TDateTime value);

// A duration of whole milliseconds as a TDateTime.
[[nodiscard]] constexpr TDateTime fromMilliseconds(std::int64_t ms)
{
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

} // namespace chrovant
