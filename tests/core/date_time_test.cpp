// SPDX-License-Identifier: MIT
#include "clock.h"
#include "date_time.h"
#include "digit_pair.h"
#include "settable_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace chrovant {
namespace {

using testing::seconds;

struct DecodeCase {
    const char *name;
    TDateTime value;
    DecodedTime expected;
};

class DecodeTimeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTimeTest, splitsTimeWithinTheDay)
{
    EXPECT_EQ(DecodeTime(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DecodeTimeTest,
    ::testing::Values(DecodeCase{"zero", 0.0, {0, 0, 0, 0}},
                      DecodeCase{"roundsUpNotTruncates", seconds(1.9996), {0, 0, 2, 0}},
                      DecodeCase{"halfMillisecondToEvenDown", seconds(0.0005), {0, 0, 0, 0}},
                      DecodeCase{"minuteAndMilliseconds", seconds(65.432), {0, 1, 5, 432}},
                      DecodeCase{"hours", seconds(3723.045), {1, 2, 3, 45}},
                      DecodeCase{"wholeDaysDropped", 1.0 + seconds(3601), {1, 0, 1, 0}},
                      DecodeCase{"timeOfDayOfADate", 46'000.0 + seconds(14 * 3600 + 5 * 60 + 9.007), {14, 5, 9, 7}},
                      DecodeCase{"lastMillisecondOfDay", 1.0 - seconds(0.001), {23, 59, 59, 999}}),
    [](const auto &info) { return info.param.name; });

TEST(DigitPairTest, formsPadSingleDigitsOnly)
{
    EXPECT_EQ(DigitPair::blankPadded(0).text(), " 0");
    EXPECT_EQ(DigitPair::blankPadded(9).text(), " 9");
    EXPECT_EQ(DigitPair::blankPadded(60).text(), "60");
    EXPECT_EQ(DigitPair::zeroPadded(7).text(), "07");
    EXPECT_EQ(DigitPair::zeroPadded(99).text(), "99");
    EXPECT_EQ(DigitPair::singleDigit(2).text(), "2");
}

// Sets the time zone the C library's local time uses; nullptr restores the
// system's.
void useTimeZone(const char *zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
#else
    if (zone)
        ::setenv("TZ", zone, 1);
    else
        ::unsetenv("TZ");
    ::tzset();
#endif
}

// Both count days from 30 December 1899: Now in local time, nowUtc in
// universal time whatever the zone.
TEST(SystemClockTest, nowIsLocalAndNowUtcIsUniversal)
{
    const char *savedZone = std::getenv("TZ");
    const std::optional<std::string> restore = savedZone ? std::optional<std::string>(savedZone) : std::nullopt;
    for (const auto &[zone, offsetHours] : {std::pair{"UTC0", 0}, std::pair{"JST-9", 9}, std::pair{"EST5", -5}}) {
        useTimeZone(zone);
        const double universal = 25'569.0 + static_cast<double>(std::time(nullptr)) / 86'400.0;
        EXPECT_NEAR(SystemClock().Now(), universal + offsetHours / 24.0, seconds(2)) << zone;
        EXPECT_NEAR(SystemClock().nowUtc(), universal, seconds(2)) << zone;
    }
    useTimeZone(restore ? restore->c_str() : nullptr);
}

#ifndef _WIN32
// TZ may name the zone file (":/etc/localtime"): the watch follows that file
// to another zone as it follows the system's with TZ unset. A zone named in
// TZ stays the user's choice.
TEST(SystemClockTest, followsTheZoneFileThatTzNames)
{
    namespace fs = std::filesystem;
    const fs::path zones = "/usr/share/zoneinfo";
    if (!fs::exists(zones / "Asia/Tokyo"))
        GTEST_SKIP() << "no zone files (Debian's tzdata)";
    const char *savedZone = std::getenv("TZ");
    const std::optional<std::string> restore = savedZone ? std::optional<std::string>(savedZone) : std::nullopt;
    const fs::path folder = fs::temp_directory_path() / ("chrovant-zone-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path localtime = folder / "localtime";
    const auto moveTo = [&](const char *zone) {
        // As a system moves it: a new file put in the old one's place.
        fs::copy_file(zones / zone, folder / "next", fs::copy_options::overwrite_existing);
        fs::rename(folder / "next", localtime);
    };
    const auto offsetHours = [] { return (SystemClock().Now() - SystemClock().nowUtc()) * 24.0; };

    moveTo("Asia/Tokyo");
    useTimeZone((":" + localtime.string()).c_str());
    EXPECT_NEAR(offsetHours(), 9.0, 0.01);
    moveTo("Etc/GMT+5");
    EXPECT_NEAR(offsetHours(), -5.0, 0.01);
    moveTo("Asia/Tokyo");
    EXPECT_NEAR(offsetHours(), 9.0, 0.01);

    useTimeZone("JST-9");
    EXPECT_NEAR(offsetHours(), 9.0, 0.01);
    useTimeZone(restore ? restore->c_str() : nullptr);
    fs::remove_all(folder);
}
#endif

} // namespace
} // namespace chrovant
