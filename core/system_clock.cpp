// SPDX-License-Identifier: MIT
#include "clock.h"

#include <chrono>
#include <ctime>

namespace chrovant {

namespace {

// The C library reads the system's time zone once unless asked again; asked
// at every reading, the watch follows a move to another zone within its
// next tick. Asking again costs little where nothing changed (glibc compares
// the zone file's inode and time, the Windows runtime asks the system).
std::tm localCalendar(std::time_t seconds)
{
    std::tm local{};
#ifdef _WIN32
    _tzset();
    localtime_s(&local, &seconds);
#else
    tzset();
    localtime_r(&seconds, &local);
#endif
    return local;
}

TDateTime fromDateAndTime(std::chrono::sys_days date, std::int64_t msOfDay)
{
    using namespace std::chrono;
    const sys_days epoch{year{1899} / December / 30};
    return static_cast<double>((date - epoch).count()) + fromMilliseconds(msOfDay);
}

} // namespace

TDateTime SystemClock::Now() const
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    const auto ms = duration_cast<milliseconds>(sinceEpoch - wholeSeconds).count();
    const std::tm local = localCalendar(static_cast<std::time_t>(wholeSeconds.count()));

    const sys_days date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const std::int64_t msOfDay =
        (local.tm_hour * 3'600'000LL) + (local.tm_min * 60'000LL) + (local.tm_sec * 1'000LL) + ms;
    return fromDateAndTime(date, msOfDay);
}

TDateTime SystemClock::nowUtc() const
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const sys_days date = floor<days>(now);
    return fromDateAndTime(date, (now - date).count());
}

} // namespace chrovant
