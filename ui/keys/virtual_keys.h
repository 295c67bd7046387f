// SPDX-License-Identifier: MIT
// Windows virtual-key codes for Qt key events, the numbering the key
// commands are written in.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace chrovant::keys {

// Letters 65-90 and row digits 48-57 whatever Shift or Caps Lock say; a
// letter of another script gives the Latin letter at its key's place on the
// US layout, a Latin one its own code (AZERTY's A is 65); keypad
// digits 96-105, arrows 37-40, Enter 13, Space 32; 0 for a key with no code.
[[nodiscard]] std::uint16_t virtualKeyCode(const QKeyEvent &event);

} // namespace chrovant::keys
