// SPDX-License-Identifier: MIT
#include "cp932.h"

#include <algorithm>
#include <array>

namespace chrovant {

namespace {

struct LookAlike {
    std::string_view utf8;
    std::string_view cp932;
};

// Characters without a code of their own, which Windows' converter would
// write as "?" and glibc's writes as the code of the look-alike after them.
// Input methods on Linux type the wave dash as 〜 where Windows types ～.
constexpr std::array<LookAlike, 9> kLookAlikes{{
    {"〜", "\x81\x60"}, // ～
    {"‖", "\x81\x61"},  // ∥
    {"−", "\x81\x7C"},  // －
    {"¢", "\x81\x91"},  // ￠
    {"£", "\x81\x92"},  // ￡
    {"¬", "\x81\xCA"},  // ￢
    {"—", "\x81\x5C"},  // ―
    {"¥", "\x5C"},      // the yen sign of Japanese fonts
    {"‾", "\x7E"},      // the overline of Japanese fonts
}};

} // namespace

std::string toCp932(std::string_view utf8, Cp932Conversion convert)
{
    std::string result;
    std::size_t converted = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto found =
            std::find_if(kLookAlikes.begin(), kLookAlikes.end(),
                         [rest = utf8.substr(at)](const LookAlike &c) { return rest.starts_with(c.utf8); });
        if (found == kLookAlikes.end())
            continue;
        result += convert(utf8.substr(converted, at - converted));
        result += found->cp932;
        at += found->utf8.size() - 1;
        converted = at + 1;
    }
    result += convert(utf8.substr(converted));
    return result;
}

} // namespace chrovant
