// SPDX-License-Identifier: MIT
// The keyboard commands: every released key runs the same fixed sequence of
// tests, so at most one command acts and the key code is always echoed.
#pragma once

#include "clock_context.h"
#include "version.h"

#include <cstdint>
#include <string_view>

namespace chrovant {

// Windows virtual-key codes of the keys that carry commands.
namespace Key {
inline constexpr std::uint16_t Digit1 = 49;
inline constexpr std::uint16_t Digit2 = 50;
inline constexpr std::uint16_t L = 76;
inline constexpr std::uint16_t N = 78;
inline constexpr std::uint16_t P = 80;
inline constexpr std::uint16_t Q = 81;
inline constexpr std::uint16_t R = 82;
inline constexpr std::uint16_t S = 83;
inline constexpr std::uint16_t T = 84;
inline constexpr std::uint16_t W = 87;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
} // namespace Key

// The main window's caption in each mode; the count-up one is also its first.
inline constexpr std::string_view kCountUpCaption = "Chrovant Ver" CHROVANT_VERSION " ChrovantProject 2026.12 Chrovant";
inline constexpr std::string_view kTimerCaption = "Chrovant Ver" CHROVANT_VERSION " ChrovantProject 2026.12 Timer";
inline constexpr std::string_view kWatchCaption = "Chrovant Ver" CHROVANT_VERSION " ChrovantProject 2026.12 Watch";

void dispatchKey(const ClockContext &context, std::uint16_t keyCode, bool ctrl);

} // namespace chrovant
