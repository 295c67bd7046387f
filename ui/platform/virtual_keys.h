// Windows virtual-key codes for Qt key events, the numbering the key
// commands are written in.
#pragma once

#include <cstdint>

class QKeyEvent;

namespace chrovant::platform {

// Letters 65-90 and row digits 48-57 whatever Shift or Caps Lock say, keypad
// digits 96-105, arrows 37-40, Enter 13, Space 32; 0 for a key with no code.
[[nodiscard]] std::uint16_t virtualKeyCode(const QKeyEvent &event);

} // namespace chrovant::platform
