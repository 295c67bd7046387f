// SPDX-License-Identifier: MIT
// The text of one readout field, built without touching the heap because the
// tick makes three of them up to 100 times a second.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chrovant {

class DigitPair {
public:
    // " 7", "42": hours, minutes, seconds and the preset.
    [[nodiscard]] static DigitPair blankPadded(std::uint16_t value) { return padded(' ', value); }
    // "07", "42": hundredths.
    [[nodiscard]] static DigitPair zeroPadded(std::uint16_t value) { return padded('0', value); }
    // "7": tenths.
    [[nodiscard]] static DigitPair singleDigit(std::uint16_t value);

    [[nodiscard]] std::string_view text() const { return {m_chars.data(), m_length}; }

private:
    static DigitPair padded(char pad, std::uint16_t value);
    void appendDecimal(std::uint16_t value);

    std::array<char, 6> m_chars{};
    std::size_t m_length = 0;
};

} // namespace chrovant
