// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"
#include "lap_log.h"
#include "readout.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// Checks the text a lap adds to the lap list, and when a reset asks before clearing that list. A
// lap takes the reading held in the state, so a test either sets that reading itself or lets tick
// store it first. LapClearTest records one lap beforehand, because a reset asks about recorded
// laps and not about typed text.
struct LapLineCase {
    const char *name;
    TDateTime reading;
    const char *expected;
};

class LapLineTest : public ::testing::TestWithParam<LapLineCase> {};

// How the reading splits is DecodeTime's; the line joins its four parts.
TEST_P(LapLineTest, joinsTheReadingsPartsUnpadded)
{
    ClockFixture f;
    f.state.reading = GetParam().reading;
    recordLap(f.context);
    EXPECT_EQ(f.view.lapList, std::string(GetParam().expected) + "\r\n");
}

// 3723.045 s is 3600 + 120 + 3 s and 45 ms, hence "1 , 2 , 3 , 45". In timeOfDay the 46000 whole
// days drop out and the fraction of a day gives 14:05:09.007.
INSTANTIATE_TEST_SUITE_P(
    Readings, LapLineTest,
    ::testing::Values(LapLineCase{"beforeAnyStart", 0.0, "0 , 0 , 0 , 0"},
                      LapLineCase{"hoursShownAndMillisUnpadded", seconds(3723.045), "1 , 2 , 3 , 45"},
                      LapLineCase{"fiftyMillis", seconds(7.05), "0 , 0 , 7 , 50"},
                      LapLineCase{"timeOfDay", 46'000.0 + seconds(14 * 3600 + 5 * 60 + 9.007), "14 , 5 , 9 , 7"}),
    [](const auto &info) { return info.param.name; });

// The tick reads 7.250 s and the lap comes at 7.340 s, yet the line says 250. Showing tenths does
// not shorten the milliseconds in the line.
TEST(RecordLapTest, usesTheLastTickNotTheClock)
{
    ClockFixture f;
    f.state.tenthsOnly = 1;
    startCount(f.context);
    f.clock.advanceMs(7'250);
    tick(f.context);
    f.clock.advanceMs(90); // the key is released after the tick
    recordLap(f.context);
    EXPECT_EQ(f.view.lapList, "0 , 0 , 7 , 250\r\n");
    EXPECT_EQ(f.state.decodedTime, (DecodedTime{0, 0, 7, 250}));
    EXPECT_EQ(f.state.lapRecorded, 1);
    EXPECT_TRUE(f.view.button2Visible);
}

TEST(RecordLapTest, followsTheUsersLastLine)
{
    struct Case {
        const char *before;
        const char *after;
    };
    // Text ending in a line break, or no text, gets the lap and a closing break. Text without one
    // gets the break first, and the lap then ends without a break.
    for (const Case &c :
         {Case{"", "0 , 0 , 0 , 0\r\n"}, Case{"note\r\n", "note\r\n0 , 0 , 0 , 0\r\n"},
          Case{"0 , 0 , 1 , 0", "0 , 0 , 1 , 0\r\n0 , 0 , 0 , 0"}, Case{"\r\n\r\n", "\r\n\r\n0 , 0 , 0 , 0\r\n"}}) {
        ClockFixture f;
        f.view.lapList = c.before;
        recordLap(f.context);
        EXPECT_EQ(f.view.lapList, c.after) << c.before;
    }
}

class LapClearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recordLap(f.context);
        // Drops what recording logged, so that log.front() is the first thing the reset does.
        f.view.log.clear();
    }

    ClockFixture f;
};

TEST_F(LapClearTest, resetAsksInTwoLinesAndClearsOnOk)
{
    resetCount(f.context);
    EXPECT_EQ(f.view.lastQuestion, "ラップを消去します。\rよろしいですか。");
    EXPECT_EQ(f.view.lastQuestionCaption, "確認");
    EXPECT_EQ(f.view.log.front(), "ask");
    EXPECT_EQ(f.view.lapList, "");
    EXPECT_EQ(f.state.lapRecorded, 0);
    EXPECT_FALSE(f.view.button2Visible);
    // The first reset took the lap flag down, so this one finds nothing to ask about.
    resetCount(f.context);
    EXPECT_EQ(f.view.questions, 1);
}

TEST_F(LapClearTest, cancelKeepsLapsAndAsksAgain)
{
    f.view.answerOk = false;
    resetCount(f.context);
    EXPECT_EQ(f.view.lapList, "0 , 0 , 0 , 0\r\n");
    EXPECT_TRUE(f.view.button2Visible);
    EXPECT_EQ(f.state.lapRecorded, 1);
    EXPECT_EQ(f.state.freshReset, 1); // the reset went on
    resetCount(f.context);
    EXPECT_EQ(f.view.questions, 2);
}

TEST_F(LapClearTest, listEmptiedByHandStillAsks)
{
    f.view.lapList.clear();
    resetCount(f.context);
    EXPECT_EQ(f.view.questions, 1);
}

TEST(LapClearWithoutLapsTest, typedTextIsNotOfferedForClearing)
{
    ClockFixture f;
    f.view.lapList = "typed by the user";
    resetCount(f.context);
    EXPECT_EQ(f.view.questions, 0);
    EXPECT_EQ(f.view.lapList, "typed by the user");
}

} // namespace
} // namespace chrovant::testing
