// SPDX-License-Identifier: MIT
#include "cp932.h"

#include "utf8_character.h"

#include <algorithm>
#include <array>
#include <set>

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

const LookAlike *lookAlikeAt(std::string_view rest)
{
    // None starts with an ASCII byte, of which lap lists are mostly made.
    if (static_cast<unsigned char>(rest.front()) < 0x80)
        return nullptr;
    const auto found = std::find_if(kLookAlikes.begin(), kLookAlikes.end(),
                                    [rest](const LookAlike &c) { return rest.starts_with(c.utf8); });
    return found == kLookAlikes.end() ? nullptr : &*found;
}

} // namespace

std::string toCp932(std::string_view utf8, Cp932Conversion convert)
{
    std::string result;
    std::size_t converted = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const LookAlike *found = lookAlikeAt(utf8.substr(at));
        if (!found)
            continue;
        result += convert(utf8.substr(converted, at - converted));
        result += found->cp932;
        at += found->utf8.size() - 1;
        converted = at + 1;
    }
    result += convert(utf8.substr(converted));
    return result;
}

// ASCII is the same in code page 932, and each other character is converted
// alone, once, so the search works with either system's conversion.
std::vector<std::string> charactersWithoutCp932Code(std::string_view utf8, std::size_t limit, Cp932Conversion convert)
{
    std::vector<std::string> missing;
    std::set<std::string_view> checked;
    for (std::size_t at = 0; at < utf8.size() && missing.size() < limit;) {
        const std::string_view character = utf8.substr(at, utf8CharacterLength(utf8.data() + at, utf8.size() - at));
        at += character.size();
        if (static_cast<unsigned char>(character.front()) < 0x80 || lookAlikeAt(character) ||
            !checked.insert(character).second)
            continue;
        if (convert(character) == "?")
            missing.emplace_back(character);
    }
    return missing;
}

} // namespace chrovant
