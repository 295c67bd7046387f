// SPDX-License-Identifier: MIT
// Counts and countdowns measure the time that passed, whatever the clocks of
// the time zone do meanwhile; the watch shows the local time.
#include "fake_clock_view.h"
#include "readout.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// New York: daylight saving time is UTC-4, standard time UTC-5.
constexpr double kDaylightTime = -4;
constexpr double kStandardTime = -5;
constexpr double kJapan = 9;

struct ClockChangeCase {
    const char *name;
    DisplayMode mode;
    double offsetBefore; // hours from universal time
    double offsetAfter;
    bool pausedAcross; // the count stands while the clocks change
};

class ClockChangeTest : public ::testing::TestWithParam<ClockChangeCase> {};

// 30 minutes before the change and 20 after: a count-up reads 50 minutes,
// a countdown of an hour has 10 left, whichever way the clocks went.
TEST_P(ClockChangeTest, countsOnlyTheTimeThatPassed)
{
    const ClockChangeCase &c = GetParam();
    ClockFixture f;
    f.clock.setUtcOffsetHours(c.offsetBefore);
    f.state.mode = c.mode;
    f.state.presetMinutes = 60;
    startCount(f.context);
    f.clock.advanceMs(30 * 60'000);
    tick(f.context);
    if (c.pausedAcross)
        stopCount(f.context);
    f.clock.setUtcOffsetHours(c.offsetAfter);
    if (c.pausedAcross) {
        f.clock.advanceMs(5 * 60'000);
        startCount(f.context);
    }
    f.clock.advanceMs(20 * 60'000);
    tick(f.context);

    const bool countUp = c.mode == ModeCountUp;
    EXPECT_NEAR(f.state.reading, seconds(countUp ? 50 * 60 : 10 * 60), seconds(0.001));
    EXPECT_EQ(f.view.readout(), (Readout{countUp ? "50" : "10", " 0", "00"}));
    EXPECT_EQ(f.view.beeps, 0);
    EXPECT_TRUE(f.view.timerOn);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClockChangeTest,
    ::testing::Values(ClockChangeCase{"countUpInAutumn", ModeCountUp, kDaylightTime, kStandardTime, false},
                      ClockChangeCase{"countUpInSpring", ModeCountUp, kStandardTime, kDaylightTime, false},
                      ClockChangeCase{"countdownInAutumn", ModeTimer, kDaylightTime, kStandardTime, false},
                      ClockChangeCase{"countdownInSpring", ModeTimer, kStandardTime, kDaylightTime, false},
                      ClockChangeCase{"countUpPausedInAutumn", ModeCountUp, kDaylightTime, kStandardTime, true},
                      ClockChangeCase{"countdownPausedInSpring", ModeTimer, kStandardTime, kDaylightTime, true},
                      ClockChangeCase{"countUpAcrossAMoveToAnotherZone", ModeCountUp, kJapan, kStandardTime, false}),
    [](const auto &info) { return info.param.name; });

TEST(WatchClockChangeTest, showsTheNewLocalTime)
{
    ClockFixture f;
    f.state.mode = ModeWatch;
    f.clock.setUtcOffsetHours(kDaylightTime);
    f.clock.set(46'000.0 + seconds(1 * 3600 + 59 * 60 + 59.5));
    startCount(f.context);
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (Readout{" 1", "59", "59"}));
    f.clock.setUtcOffsetHours(kStandardTime);
    f.clock.advanceMs(1'000);
    tick(f.context);
    EXPECT_EQ(f.view.readout(), (Readout{" 1", " 0", " 0"}));
}

} // namespace
} // namespace chrovant::testing
