// SPDX-License-Identifier: MIT
#include "readout/readout_background.h"

#include <gtest/gtest.h>

#include <QPalette>

namespace chrovant::readout {
namespace {

// Checks which background the readout gets for a palette's button text colour: the colour itself
// where it is dark enough for white digits, otherwise black. Each case pairs a button text with
// the expected result, and its name becomes the test's suffix, so names must be unique and
// alphanumeric.
struct ThemeCase {
    const char *name;
    QColor buttonText;
    QColor expected;
};

class ReadoutBackgroundTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ReadoutBackgroundTest, keepsTheButtonTextWhereWhiteDigitsStandOut)
{
    const ThemeCase &c = GetParam();
    QPalette palette(Qt::gray);
    // Set after the constructor, which derives a button text of its own from the grey; only this
    // role differs between cases.
    palette.setColor(QPalette::ButtonText, c.buttonText);
    // The colour's name is streamed to make a failure readable, such as #f0f0f0 for a grey of 240.
    EXPECT_EQ(readoutBackground(palette), c.expected) << readoutBackground(palette).name().toStdString();
}

// #767676 is the lightest grey on which white reaches 4.5:1, #777777 just misses.
INSTANTIATE_TEST_SUITE_P(
    Themes, ReadoutBackgroundTest,
    ::testing::Values(ThemeCase{"lightTheme", Qt::black, Qt::black},
                      ThemeCase{"lightThemeDarkGreyText", QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b)},
                      ThemeCase{"lightestGreyThatCarriesWhite", QColor(0x76, 0x76, 0x76), QColor(0x76, 0x76, 0x76)},
                      ThemeCase{"greyJustTooLight", QColor(0x77, 0x77, 0x77), Qt::black},
                      ThemeCase{"darkThemeWhiteText", Qt::white, Qt::black},
                      ThemeCase{"darkThemeLightGreyText", QColor(240, 240, 240), Qt::black},
                      ThemeCase{"darkThemeOffWhiteText", QColor(238, 238, 236), Qt::black}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace chrovant::readout
