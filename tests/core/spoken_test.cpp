// SPDX-License-Identifier: MIT
#include "key_commands.h"
#include "run_control.h"
#include "spoken.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace chrovant::testing {
namespace {

// Checks the text made for speech from the readout and from the captions. A SpokenCase holds a
// mode and the three fields exactly as displayed, padding included, and the parameterised test
// compares the sentence built from them. The caption test then takes the clock's own captions
// through spokenCaption and looks at the names as a set.
struct SpokenCase {
    const char *name;
    DisplayMode mode;
    const char *left;
    const char *middle;
    const char *right;
    const char *expected;
};

class SpokenReadoutTest : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenReadoutTest, readsTheFieldsAsASentence)
{
    const SpokenCase &c = GetParam();
    EXPECT_EQ(spokenReadout(c.mode, c.left, c.middle, c.right), c.expected);
}

// The last field is treated by mode. In count-up and timer mode it is read as shown, so "07" stays
// 07 and "00" stays 00; in watch mode it is a number like the others, so "00" becomes 0 and " 9"
// becomes 9.
INSTANTIATE_TEST_SUITE_P(
    Fields, SpokenReadoutTest,
    ::testing::Values(SpokenCase{"hundredthsAsShown", ModeCountUp, " 0", " 5", "07", "0 分 5 秒 07"},
                      SpokenCase{"twoDigitFields", ModeCountUp, "59", "59", "99", "59 分 59 秒 99"},
                      SpokenCase{"tenthsOneDigit", ModeCountUp, " 0", " 7", "2", "0 分 7 秒 2"},
                      SpokenCase{"designTextBeforeTheFirstTick", ModeCountUp, "00", "00", "00", "0 分 0 秒 00"},
                      SpokenCase{"timerPreset", ModeTimer, " 5", " 0", "00", "5 分 0 秒 00"},
                      SpokenCase{"timerOfAnHour", ModeTimer, "60", " 0", "00", "60 分 0 秒 00"},
                      SpokenCase{"watchHoursMinutesSeconds", ModeWatch, "14", " 5", " 9", "14 時 5 分 9 秒"},
                      SpokenCase{"watchKeepsTrailingZeros", ModeWatch, "10", "20", "30", "10 時 20 分 30 秒"},
                      SpokenCase{"watchJustSwitchedTo", ModeWatch, "00", "00", "00", "0 時 0 分 0 秒"},
                      SpokenCase{"watchMidnight", ModeWatch, " 0", " 0", " 0", "0 時 0 分 0 秒"}),
    [](const auto &info) { return info.param.name; });

TEST(SpokenCaptionTest, everyCaptionOfTheClockHasItsOwnJapaneseName)
{
    const std::string_view captions[] = {kStartCaption, kStopCaption, kCountUpCaption, kTimerCaption, kWatchCaption};
    std::vector<std::string_view> names;
    for (std::string_view caption : captions) {
        const std::string_view name = spokenCaption(caption);
        // A byte of 0x80 or more occurs in UTF-8 just in characters outside ASCII. Without the
        // cast, a signed char would never reach 0x80.
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            << caption << " is spoken as " << name;
        // Counted before the name is added, so a hit means an earlier caption has the same name.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
        names.push_back(name);
    }
    // Text that is not one of those captions comes back unchanged.
    EXPECT_EQ(spokenCaption("Lap表示"), "Lap表示");
}

} // namespace
} // namespace chrovant::testing
