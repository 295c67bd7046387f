// SPDX-License-Identifier: MIT
// The lap file's code page: Japanese as Shift-JIS, with the look-alikes that
// conversions disagree on given one set of codes.
#include "cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace chrovant {
namespace {

TEST(Cp932Test, japaneseIsShiftJisAndUnknownCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp932("ラップ\r\n"), "\x83\x89\x83\x62\x83\x76\r\n");
    EXPECT_EQ(toCp932("ｱ①"), "\xB1\x87\x40"); // half-width kana and an NEC extension
    EXPECT_EQ(toCp932("a\xF0\x9F\x98\x80"
                      "b\xC3\xA9"),
              "a?b?");
    EXPECT_EQ(toCp932("\xFF"
                      "x"),
              "?x");
}

// A conversion that knows ASCII only, as Windows' knows none of the
// look-alikes: every other character becomes "?".
std::string asciiOnly(std::string_view utf8)
{
    std::string result;
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            result += static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
    }
    return result;
}

TEST(Cp932Test, lookAlikesGiveGlibcsCodesWhateverTheSystemsConversion)
{
    struct Case {
        std::string_view text;
        std::string_view bytes;
    };
    for (const Case &c : {Case{"〜", "\x81\x60"}, Case{"‖", "\x81\x61"}, Case{"−", "\x81\x7C"}, Case{"¢", "\x81\x91"},
                          Case{"£", "\x81\x92"}, Case{"¬", "\x81\xCA"}, Case{"—", "\x81\x5C"}, Case{"¥", "\\"},
                          Case{"‾", "~"}, Case{"x〜y—z", "x\x81\x60y\x81\x5Cz"}, Case{"〜〜", "\x81\x60\x81\x60"}}) {
        EXPECT_EQ(toCp932(c.text), c.bytes) << c.text;
        EXPECT_EQ(toCp932(c.text, asciiOnly), c.bytes) << c.text;
    }
    EXPECT_EQ(toCp932("é〜ラ", asciiOnly), "?\x81\x60?");
    EXPECT_EQ(charactersWithoutCp932Code("é〜ラ", 3, asciiOnly), (std::vector<std::string>{"é", "ラ"}));
}

TEST(Cp932Test, findsWhatBecomesQuestionMarksEachOnceInOrder)
{
    struct Case {
        std::string_view text;
        std::size_t limit;
        std::vector<std::string> expected;
    };
    for (const Case &c :
         {Case{"0 , 0 , 1 , 0\r\nラップ〜計測ｱ①?", 3, {}}, Case{"a😀bé😀c\u00A0", 3, {"😀", "é", "\u00A0"}},
          Case{"éèêë", 2, {"é", "è"}}, Case{"x\xFFy", 3, {"\xFF"}}}) {
        EXPECT_EQ(charactersWithoutCp932Code(c.text, c.limit), c.expected) << c.text;
    }
}

} // namespace
} // namespace chrovant
