// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"
#include "readout.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// Runs the start, stop, reset and show handlers on a ClockFixture, whose clock stands still until
// a test advances it, so times can be compared exactly. Tests check two results: the state fields
// that carry the count from one handler to the next, and the view's log, compared whole so that an
// extra, missing or reordered call fails too. A count is held as startBase, the moment it is
// measured from, and pausedAt, the moment it stopped.
TEST(RunControlTest, firstStartMeasuresFromNow)
{
    ClockFixture f;
    startCount(f.context);
    EXPECT_EQ(f.state.startBase, f.clock.nowUtc());
    EXPECT_EQ(f.state.pausedAt, 0.0);
    EXPECT_EQ(f.view.log, (Log{"Button1=Stop", "Timer1=on", "Button3 disabled"}));
}

TEST(RunControlTest, stopRecordsTheMomentAndEnablesReset)
{
    ClockFixture f;
    startCount(f.context);
    // Drops the start's entries, so the comparison below sees just what stopCount did.
    f.view.log.clear();
    f.clock.advanceMs(3'000);
    stopCount(f.context);
    EXPECT_EQ(f.state.pausedAt, f.clock.nowUtc());
    EXPECT_EQ(f.view.log, (Log{"Button1=Start", "Timer1=off", "Button3 enabled"}));
}

TEST(RunControlTest, resumeLeavesThePauseOutOfTheCount)
{
    ClockFixture f;
    startCount(f.context);
    const TDateTime firstBase = f.state.startBase;
    f.clock.advanceMs(3'000);
    stopCount(f.context);
    f.clock.advanceMs(10'000);
    startCount(f.context);
    // The base moves forward by the 10 s pause, not by the 3 s counted. Times are doubles in days,
    // so the tolerance of 1e-9 is under a tenth of a millisecond.
    EXPECT_NEAR(f.state.startBase - firstBase, seconds(10), 1e-9);
    f.clock.advanceMs(10);
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (std::vector<std::string>{" 0", " 3", "01"}));
}

TEST(RunControlTest, startAfterResetBeginsAtZero)
{
    ClockFixture f;
    startCount(f.context);
    f.clock.advanceMs(3'000);
    stopCount(f.context);
    resetCount(f.context);
    // This flag tells the next start to begin anew: the base becomes that start's moment, 20 s on,
    // instead of moving by the pause as a resume does.
    EXPECT_EQ(f.state.freshReset, 1);
    f.clock.advanceMs(20'000);
    startCount(f.context);
    EXPECT_EQ(f.state.freshReset, 0);
    EXPECT_EQ(f.state.pausedAt, 0.0);
    EXPECT_EQ(f.state.startBase, f.clock.nowUtc());
}

TEST(RunControlTest, button1ClickFollowsTheExactCaption)
{
    ClockFixture f;
    button1Click(f.context);
    EXPECT_EQ(f.view.caption1, "Stop");
    button1Click(f.context);
    EXPECT_EQ(f.view.caption1, "Start");
    f.view.caption1 = "start"; // anything but "Start" stops
    button1Click(f.context);
    EXPECT_EQ(f.view.caption1, "Start");
    // Had "start" counted as "Start", the timer would now be on and the caption "Stop".
    EXPECT_FALSE(f.view.timerOn);
}

TEST(ResetTest, countUpAndWatchShowZeroAndFocusStart)
{
    for (const DisplayMode mode : {ModeCountUp, ModeWatch}) {
        ClockFixture f;
        f.state.mode = mode;
        // Values other than zero, so that a reset that cleared them would show below.
        f.state.reading = 0.25;
        f.state.pausedAt = 46'000.25;
        f.view.caption1 = "Start";
        resetCount(f.context);
        EXPECT_EQ(f.view.log, (Log{"Timer1=off", "Label1=00", "Label2= 0", "Label5= 0", "focus Button1"}));
        EXPECT_EQ(f.state.startBase, 0.0);
        EXPECT_EQ(f.state.reading, 0.25);
        EXPECT_EQ(f.state.pausedAt, 46'000.25);
        EXPECT_EQ(f.state.mode, mode);
    }
}

TEST(ResetTest, timerShowsPresetAndEndsTheExpiredState)
{
    ClockFixture f;
    f.state.mode = ModeTimer;
    f.view.colour = Colour::clBlue;
    f.view.button1On = false;
    resetCount(f.context);
    EXPECT_EQ(f.view.log, (Log{"Timer1=off", "Label5= 5", "Label2= 0", "Label1=00", "colour clBtnText",
                               "Button1 enabled", "focus Button1"}));
}

TEST(FormShowTest, clearsFlagsAndLapsButNotModeOrPreset)
{
    ClockFixture f;
    f.state.tenthsOnly = 1;
    f.state.lapRecorded = 1;
    f.state.freshReset = 1;
    f.state.mode = ModeTimer;
    // Differs from the preset of 5 minutes that the fixture starts with, so a return to the
    // default would fail.
    f.state.presetMinutes = 7;
    f.view.lapList = "Memo1";
    formShow(f.context);
    EXPECT_EQ(f.state.tenthsOnly, 0);
    EXPECT_EQ(f.state.lapRecorded, 0);
    EXPECT_EQ(f.state.freshReset, 0);
    EXPECT_EQ(f.view.lapList, "");
    EXPECT_EQ(f.state.mode, ModeTimer);
    EXPECT_EQ(f.state.presetMinutes, 7);
    EXPECT_EQ(f.view.questions, 0);
}

} // namespace
} // namespace chrovant::testing
