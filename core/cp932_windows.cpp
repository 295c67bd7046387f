// SPDX-License-Identifier: MIT
#include "cp932.h"

#include <windows.h>

namespace chrovant {

namespace {

std::wstring replaceSurrogatePairs(const std::wstring &wide)
{
    std::wstring result;
    result.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const bool pair = IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() && IS_LOW_SURROGATE(wide[at + 1]);
        result += pair ? L'?' : wide[at];
        at += pair ? 1 : 0;
    }
    return result;
}

} // namespace

std::string systemToCp932(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, wide.data(), wideLength);
    // Code page 932 has nothing beyond the basic plane, and the conversion
    // would write each half of a surrogate pair as a "?" of its own.
    const std::wstring basic = replaceSurrogatePairs(wide);
    const int basicLength = static_cast<int>(basic.size());

    // No best-fit mapping: a character without a code becomes "?", as on Linux.
    const int length =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, basic.data(), basicLength, nullptr, 0, "?", nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, basic.data(), basicLength, result.data(), length, "?", nullptr);
    return result;
}

} // namespace chrovant
