// SPDX-License-Identifier: MIT
#include "clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace chrovant {

namespace {

#ifndef _WIN32
// TZ may name the zone file itself (":/etc/localtime", set on some systems to
// spare glibc a stat per reading); glibc then reads the zone again only when
// TZ's text changes, and would miss the file's move to another zone. The
// file is watched here as glibc watches it with TZ unset (its device, inode
// and time), and a change handed on as the same path spelt anew.
void rereadZoneFileThatTzNames()
{
    static std::string watchedTz;
    static struct stat seen {};
    const char *tz = std::getenv("TZ");
    if (tz == nullptr)
        return;
    std::string_view path(tz);
    if (path.starts_with(':'))
        path.remove_prefix(1);
    // A zone's name or rule is the user's choice.
    struct stat now {};
    if (!path.starts_with('/') || ::stat(std::string(path).c_str(), &now) != 0)
        return;
    const bool changed = now.st_dev != seen.st_dev || now.st_ino != seen.st_ino || now.st_mtime != seen.st_mtime;
    seen = now;
    if (watchedTz != tz) {
        watchedTz = tz;
        return;
    }
    if (!changed)
        return;
    const std::string_view prefix(tz, static_cast<std::size_t>(path.data() - tz));
    const std::string respelt = path.starts_with("/./") ? std::string(prefix).append(path.substr(2))
                                                        : std::string(prefix).append("/.").append(path);
    ::setenv("TZ", respelt.c_str(), 1);
    watchedTz = respelt;
}
#endif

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
    rereadZoneFileThatTzNames();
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
