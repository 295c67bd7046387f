// SPDX-License-Identifier: MIT
// The kernel tells the program when the wall clock is set, as it does when
// the machine wakes from sleep. Setting the clock needs the right to (root in
// CI); the step made here is the microsecond between reading and setting.
#include "app/wall_clock_watch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>

namespace chrovant::testing {
namespace {

TEST(WallClockWatchTest, settingTheWallClockIsHeard)
{
    QObject owner;
    QSignalSpy jumped(app::watchWallClock(&owner), &app::WallClockWatch::jumped);

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (clock_settime(CLOCK_REALTIME, &now) != 0) {
        ASSERT_EQ(errno, EPERM);
        GTEST_SKIP() << "no right to set the wall clock";
    }
    EXPECT_TRUE(jumped.wait(2'000));
    EXPECT_EQ(jumped.count(), 1);

    // The watch is armed again: the next setting is heard too.
    clock_gettime(CLOCK_REALTIME, &now);
    ASSERT_EQ(clock_settime(CLOCK_REALTIME, &now), 0);
    EXPECT_TRUE(jumped.wait(2'000));
}

} // namespace
} // namespace chrovant::testing
