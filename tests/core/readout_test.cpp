// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"
#include "readout.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// Sets a fake clock, runs one or more ticks and compares the three readout fields, the colour, the
// beeps and the order of calls the view logged. tickAt puts the state together by hand for
// readings in the middle of a count. The countdown tests go through startCount instead, since they
// check how a running count is taken down. The last test covers showPreset, which writes the
// readout without a tick.
struct TickCase {
    const char *name;
    DisplayMode mode;
    double secondsIn; // elapsed, remaining, or time of day by mode
    Readout expected; // left, middle, right
    int tenthsOnly = 0;
    std::int16_t presetMinutes = 5;
    std::int16_t presetSeconds = 0;
};

// Puts the clock where one tick reads secondsIn in the case's mode.
void tickAt(ClockFixture &f, const TickCase &c)
{
    f.state.mode = c.mode;
    f.state.tenthsOnly = c.tenthsOnly;
    f.state.presetMinutes = c.presetMinutes;
    f.state.presetSeconds = c.presetSeconds;
    // Set by hand because startCount is not called here; the colour test later checks that the
    // tick left it alone.
    f.view.caption1 = "Stop";
    f.state.startBase = 0.0;
    // With startBase at 0 the clock value is itself the elapsed time. A timer case with 4.99 s
    // left of 5:00 therefore sets the clock to 295.01 s. The watch case adds whole days, which
    // must not show in the time of day.
    if (c.mode == ModeTimer)
        f.clock.set(presetDuration(f.state) - seconds(c.secondsIn));
    else if (c.mode == ModeWatch)
        f.clock.set(46'000.0 + seconds(c.secondsIn));
    else
        f.clock.set(seconds(c.secondsIn));
    tick(f.context);
}

class TickReadoutTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickReadoutTest, showsFieldsOfTheReading)
{
    ClockFixture f;
    tickAt(f, GetParam());
    EXPECT_EQ(f.view.readout(), GetParam().expected);
    // Even 4 ms before the end, where the readout is already all zeros, the tick must not beep.
    EXPECT_EQ(f.view.beeps, 0);
}

// Readings are rounded to milliseconds and then cut, not rounded, to the digits shown: 65.4321 s
// becomes 5.432 s past the minute and shows 43, while 1.9996 s becomes 2.000 s and shows 2 and 00.
// Counting up drops the hour, so 1:02:03.45 shows minute 2, but the timer turns it into minutes,
// so 3654 s shows 60 and 54.
INSTANTIATE_TEST_SUITE_P(
    Readings, TickReadoutTest,
    ::testing::Values(TickCase{"countUpMinuteSecondHundredths", ModeCountUp, 65.4321, {" 1", " 5", "43"}},
                      TickCase{"hundredthsZeroPadded", ModeCountUp, 5.07, {" 0", " 5", "07"}},
                      TickCase{"countUpDropsTheHour", ModeCountUp, 3723.45, {" 2", " 3", "45"}},
                      TickCase{"tenthsOneDigit", ModeCountUp, 7.25, {" 0", " 7", "2"}, 1},
                      TickCase{"millisecondsRoundedFirst", ModeCountUp, 1.9996, {" 0", " 2", "00"}},
                      TickCase{"watchMorning", ModeWatch, 9 * 3600 + 5 * 60 + 3, {" 9", " 5", " 3"}},
                      TickCase{"watchLastSecond", ModeWatch, 86'399, {"23", "59", "59"}},
                      TickCase{"watchTenthsChangeNothing", ModeWatch, 12 * 3600 + 0.5, {"12", " 0", " 0"}, 1},
                      TickCase{"timerRemaining", ModeTimer, 4.99, {" 0", " 4", "99"}},
                      TickCase{"timerNearlyZero", ModeTimer, 0.004, {" 0", " 0", "00"}},
                      TickCase{"timerFullHourJustStarted", ModeTimer, 3599.99, {"59", "59", "99"}, 0, 60},
                      TickCase{"timerHourOrMoreShowsAllMinutes", ModeTimer, 3654, {"60", "54", "00"}, 0, 60, 55}),
    [](const auto &info) { return info.param.name; });

struct ColourCase {
    const char *name;
    double remaining;
    Colour expected;
};

class TimerColourTest : public ::testing::TestWithParam<ColourCase> {};

// Red starts strictly below five seconds: 5.000 keeps the normal colour and 4.99 does not. 3604 s
// is 1:00:04, whose seconds part alone is below five, so the hour has to count too. The 60:55
// preset leaves room for that case.
TEST_P(TimerColourTest, turnsRedInTheLastFiveSeconds)
{
    ClockFixture f;
    tickAt(f, TickCase{"", ModeTimer, GetParam().remaining, {}, 0, 60, 55});
    EXPECT_EQ(f.view.colour, GetParam().expected);
    EXPECT_EQ(f.view.caption1, "Stop");
}

INSTANTIATE_TEST_SUITE_P(Remaining, TimerColourTest,
                         ::testing::Values(ColourCase{"fiveSeconds", 5.000, Colour::clBtnText},
                                           ColourCase{"justBelowFive", 4.99, Colour::clRed},
                                           ColourCase{"almostZero", 0.004, Colour::clRed},
                                           ColourCase{"overAnHour", 3604, Colour::clBtnText}),
                         [](const auto &info) { return info.param.name; });

class CountdownEndTest : public ::testing::Test {
protected:
    void startTimer(std::int16_t minutes, std::int16_t secs)
    {
        f.state.mode = ModeTimer;
        f.state.presetMinutes = minutes;
        f.state.presetSeconds = secs;
        startCount(f.context);
        // Forgets the calls made by the start, so that a test can compare the log of the tick by
        // itself.
        f.view.log.clear();
    }

    void expectExpired(int beeps)
    {
        EXPECT_EQ(f.view.beeps, beeps);
        EXPECT_EQ(f.view.readout(), (Readout{" 0", " 0", "00"}));
        EXPECT_EQ(f.view.colour, Colour::clBlue);
        EXPECT_EQ(f.view.caption1, "Start");
        EXPECT_FALSE(f.view.timerOn);
        EXPECT_FALSE(f.view.button1On);
        EXPECT_TRUE(f.view.button3On);
        EXPECT_EQ(f.view.focused, "Button3");
        // The reading is put to exactly zero even when the tick came late, as with the 3 ms
        // overrun below.
        EXPECT_EQ(f.state.reading, 0.0);
    }

    ClockFixture f;
};

TEST_F(CountdownEndTest, belowZeroBeepsOnceAndStopsInOrder)
{
    startTimer(0, 5);
    f.clock.advanceMs(5'003);
    tick(f.context);
    expectExpired(1);
    // The timer goes off before the beep, and off once more as the buttons change over. Button3 is
    // enabled before it takes the focus, because a disabled control cannot have it. The zeros come
    // last, from right to left.
    const std::vector<std::string> expected{
        "Timer1=off",       "beep",          "colour clBlue", "Button1=Start", "Timer1=off", "Button3 enabled",
        "Button1 disabled", "focus Button3", "Label1=00",     "Label2= 0",     "Label5= 0"};
    EXPECT_EQ(f.view.log, expected);
}

TEST_F(CountdownEndTest, presetZeroEndsAtTheFirstTick)
{
    startTimer(0, 0);
    f.clock.advanceMs(10);
    tick(f.context);
    expectExpired(1);
}

// The clock has not moved, so the time left is 0 and not below it: the count ends in the same way
// but silently.
TEST_F(CountdownEndTest, exactlyZeroEndsWithoutBeep)
{
    startTimer(0, 0);
    tick(f.context);
    expectExpired(0);
}

TEST_F(CountdownEndTest, tenthsShowOneZeroDigit)
{
    f.state.tenthsOnly = 1;
    startTimer(0, 0);
    f.clock.advanceMs(100);
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (Readout{" 0", " 0", "0"}));
}

// The preset is read again at each tick. Ten seconds into 5:00 leaves 4:50; with the minutes
// raised to 6 and the clock standing still, the next tick shows 5:50.
TEST_F(CountdownEndTest, presetRaisedWhileRunningAddsAMinute)
{
    startTimer(5, 0);
    f.clock.advanceMs(10'000);
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (Readout{" 4", "50", "00"}));
    f.state.presetMinutes = 6;
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (Readout{" 5", "50", "00"}));
}

TEST(TickTest, countUpWritesRightToLeft)
{
    ClockFixture f;
    f.clock.set(seconds(65.432));
    tick(f.context);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"Label1=43", "Label2= 5", "Label5= 1"}));
}

// Setting the clock back 60 s leaves 1.23 - 60 = -58.77 s elapsed. Unlike the end of a countdown,
// this stops the timer and beeps but leaves the buttons and the last readout, 1.23 s, as they
// were.
TEST(TickTest, countUpBelowZeroHaltsKeepingTheReadout)
{
    ClockFixture f;
    startCount(f.context);
    f.clock.advanceMs(1'230);
    tick(f.context);
    f.clock.advanceMs(-60'000); // the system clock set back
    f.view.log.clear();
    tick(f.context);
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"Timer1=off", "beep"}));
    EXPECT_EQ(f.view.readout(), (Readout{" 0", " 1", "23"}));
    EXPECT_EQ(f.view.caption1, "Stop");
    EXPECT_FALSE(f.view.button3On);
}

// Zero lies between the two branches tested above: no fields are written, and there is no halt or
// beep.
TEST(TickTest, countUpAtExactlyZeroWritesNothing)
{
    ClockFixture f;
    f.clock.set(0.0);
    tick(f.context);
    EXPECT_TRUE(f.view.log.empty());
}

struct PresetCase {
    std::int16_t minutes;
    std::int16_t seconds;
    Readout expected;
};

TEST(ShowPresetTest, writesMinutesSecondsThenZeros)
{
    for (const PresetCase &c : {PresetCase{5, 0, {" 5", " 0", "00"}}, PresetCase{60, 0, {"60", " 0", "00"}},
                                PresetCase{0, 55, {" 0", "55", "00"}}}) {
        ClockFixture f;
        f.state.presetMinutes = c.minutes;
        f.state.presetSeconds = c.seconds;
        // Turned on to show that the preset's last field stays "00" here, where a tick would write
        // a single digit.
        f.state.tenthsOnly = 1;
        showPreset(f.context);
        EXPECT_EQ(f.view.readout(), c.expected);
        // Label5 holds the minutes, so the preset is written from the left, the other way round
        // from a tick. Three log entries mean one write for each field.
        EXPECT_EQ(f.view.log.front().substr(0, 6), "Label5");
        EXPECT_EQ(f.view.log.size(), 3u);
    }
}

} // namespace
} // namespace chrovant::testing
