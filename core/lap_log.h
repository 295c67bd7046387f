// SPDX-License-Identifier: MIT
// The lap list: recording laps into the lap window's text, clearing it, and
// saving it as a code page 932 file.
#pragma once

#include "clock_context.h"

#include <string>

namespace chrovant {

// "h , m , s , ms" with plain decimal numbers, e.g. "0 , 1 , 5 , 432".
[[nodiscard]] std::string lapLine(const DecodedTime &time);

// Adds the lap line of the last tick's reading; the clock is not read again.
void recordLap(const ClockContext &context);
// Asks whether to clear the laps, and clears them on OK.
void offerLapClear(const ClockContext &context);
void clearLaps(const ClockContext &context);
// Writes the lap list to the file the user picks, having asked first where
// it holds characters the file cannot; throws Exception on failure.
void saveLaps(const ClockContext &context);
// The same, to a file already chosen.
void writeLapList(const ClockContext &context, const std::string &path);

} // namespace chrovant
