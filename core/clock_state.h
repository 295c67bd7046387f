// SPDX-License-Identifier: MIT
// The time-keeping record. Whether the count runs is not kept here: it is the
// caption of Button1 ("Start" or "Stop"), read through ClockView.
#pragma once

#include "date_time.h"

#include <cstdint>

namespace chrovant {

enum DisplayMode : std::int16_t {
    ModeCountUp = 0,
    ModeTimer = 1,
    ModeWatch = 2,
};

// Default member values are the program-start values.
struct ClockState {
    TDateTime startBase = 0.0; // the moment the count is measured from, in universal time
    TDateTime pausedAt = 0.0;  // the moment of the last stop, in universal time
    TDateTime reading = 0.0;   // what the last tick computed, never below zero
    std::int16_t presetMinutes = 5;
    std::int16_t presetSeconds = 0;
    DisplayMode mode = ModeCountUp;
    std::int32_t tenthsOnly = 0;
    std::int32_t lapRecorded = 0;
    std::uint8_t freshReset = 0;
    // After a tick, the millisecond member holds the fraction shown, not milliseconds.
    DecodedTime decodedTime;
};

} // namespace chrovant
