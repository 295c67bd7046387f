// SPDX-License-Identifier: MIT
// How often the tick runs: every period while the readout is seen and
// changes with each tick, on the second in watch mode, and while nobody sees
// it only where a countdown must end.
#include "fake_clock_view.h"
#include "readout.h"
#include "tick_schedule.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

struct TimingCase {
    const char *name;
    DisplayMode mode;
    bool seen;
    double secondsIn; // time of day in watch mode, remaining time in timer mode
    std::optional<TickTiming> expected;
    int period = 10;
};

class TickTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TickTimingTest, wakesOnlyForAChangeSomeoneSees)
{
    const TimingCase &c = GetParam();
    ClockFixture f;
    f.state.mode = c.mode;
    f.clock.setUtcOffsetHours(9);
    if (c.mode == ModeWatch)
        f.clock.set(46'000.0 + seconds(c.secondsIn));
    if (c.mode == ModeTimer)
        f.state.startBase = f.clock.nowUtc() - presetDuration(f.state) + seconds(c.secondsIn);
    const std::optional<TickTiming> timing = nextTickTiming(f.state, f.clock, c.period, c.seen);
    ASSERT_EQ(timing.has_value(), c.expected.has_value());
    if (timing) {
        EXPECT_EQ(timing->milliseconds, c.expected->milliseconds);
        EXPECT_EQ(timing->repeating, c.expected->repeating);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TickTimingTest,
    ::testing::Values(TimingCase{"countUpSeenEveryPeriod", ModeCountUp, true, 0, TickTiming{10, true}},
                      TimingCase{"tenthsEveryTenth", ModeCountUp, true, 0, TickTiming{100, true}, 100},
                      TimingCase{"countdownSeenEveryPeriod", ModeTimer, true, 60, TickTiming{10, true}},
                      TimingCase{"watchAtTheNextSecond", ModeWatch, true, 3'600.25, TickTiming{750, false}},
                      TimingCase{"watchOnTheSecond", ModeWatch, true, 3'600, TickTiming{1'000, false}},
                      TimingCase{"watchRoundedUpToTheSecond", ModeWatch, true, 3'600.9996, TickTiming{1'000, false}},
                      TimingCase{"countUpUnseenNever", ModeCountUp, false, 0, std::nullopt},
                      TimingCase{"watchUnseenNever", ModeWatch, false, 3'600.25, std::nullopt},
                      TimingCase{"countdownUnseenJustPastItsEnd", ModeTimer, false, 5, TickTiming{5'001, false}},
                      TimingCase{"countdownUnseenPartMillisecond", ModeTimer, false, 0.0023, TickTiming{3, false}},
                      TimingCase{"countdownUnseenOverdue", ModeTimer, false, -1, TickTiming{0, false}}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace chrovant::testing
