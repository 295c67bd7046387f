// SPDX-License-Identifier: MIT
// What a screen reader says for the clock's own texts: the readout as one
// Japanese sentence, and the captions in Japanese.
#pragma once

#include "clock_state.h"

#include <string>
#include <string_view>

namespace chrovant {

// The three fields as shown, left to right, as a sentence with their units:
// "0 分 5 秒 07", or in watch mode "14 時 5 分 9 秒". Hours, minutes and
// seconds are read as numbers, without the padding; the fraction is read as
// shown, digit for digit.
[[nodiscard]] std::string spokenReadout(DisplayMode mode, std::string_view left, std::string_view middle,
                                        std::string_view right);

// Button1's caption and the main window's caption in Japanese; any other
// text as it is.
[[nodiscard]] std::string_view spokenCaption(std::string_view caption);

} // namespace chrovant
