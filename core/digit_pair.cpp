// SPDX-License-Identifier: MIT
#include "digit_pair.h"

#include <charconv>

namespace chrovant {

// Builds the text in the object's own buffer, with m_length as both its end and the place the next
// character goes.
DigitPair DigitPair::singleDigit(std::uint16_t value)
{
    DigitPair pair;
    pair.appendDecimal(value);
    return pair;
}

DigitPair DigitPair::padded(char pad, std::uint16_t value)
{
    DigitPair pair;
    if (value < 10)
        pair.m_chars[pair.m_length++] = pad;
    pair.appendDecimal(value);
    return pair;
}

void DigitPair::appendDecimal(std::uint16_t value)
{
    // Six chars are enough: 65535 takes five, and a pad is added only below 10.
    const auto result = std::to_chars(m_chars.data() + m_length, m_chars.data() + m_chars.size(), value);
    m_length = static_cast<std::size_t>(result.ptr - m_chars.data());
}

} // namespace chrovant
