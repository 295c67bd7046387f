// SPDX-License-Identifier: MIT
// Starting, stopping and resetting the count.
#pragma once

#include "clock_context.h"

#include <string_view>

namespace chrovant {

// Button1's caption is the run state: "Start" while stopped, "Stop" while running.
inline constexpr std::string_view kStartCaption = "Start";
inline constexpr std::string_view kStopCaption = "Stop";

// The main window's first show: clears the flags and empties the lap list.
void formShow(const ClockContext &context);
// The Start/Stop button: starts on "Start", stops on anything else.
void button1Click(const ClockContext &context);
void startCount(const ClockContext &context);
void stopCount(const ClockContext &context);
// Only called while stopped; leaves Button1's caption and Button3 alone.
void resetCount(const ClockContext &context);

} // namespace chrovant
