// SPDX-License-Identifier: MIT
// Where one character of UTF-8 text ends.
#pragma once

#include <cstddef>

namespace chrovant {

// Length of the character at the front of a non-empty text: a lead byte and
// its continuation bytes, so a broken sequence counts as one character and
// never takes the bytes after it.
[[nodiscard]] inline std::size_t utf8CharacterLength(const char *text, std::size_t available)
{
    std::size_t length = 1;
    while (length < available && length < 4 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace chrovant
