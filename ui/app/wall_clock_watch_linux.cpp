// SPDX-License-Identifier: MIT
// Linux: a timer on the wall clock, aimed far ahead, that the kernel cancels
// whenever the wall clock is set, and after a sleep of the machine, which
// moves the wall clock on against the clock Qt's timers run on.
#include "wall_clock_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace chrovant::app {

namespace {

class TimerfdWatch final : public WallClockWatch {
public:
    explicit TimerfdWatch(QObject *parent)
        : WallClockWatch(parent), m_timer(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_timer < 0)
            return; // no watch: a jump then shows at the next tick that comes
        arm();
        m_readable = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
        connect(m_readable, &QSocketNotifier::activated, this, &TimerfdWatch::read);
    }

    ~TimerfdWatch() override
    {
        delete m_readable;
        if (m_timer >= 0)
            ::close(m_timer);
    }

private:
    // Only an armed timer on an absolute moment is cancelled by a jump.
    void arm()
    {
        constexpr std::time_t kYear = 365 * 24 * 3'600;
        itimerspec due{};
        clock_gettime(CLOCK_REALTIME, &due.it_value);
        due.it_value.tv_sec += kYear;
        timerfd_settime(m_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &due, nullptr);
    }

    void read()
    {
        std::uint64_t expirations = 0;
        const ssize_t got = ::read(m_timer, &expirations, sizeof expirations);
        if (got < 0 && errno == EAGAIN)
            return;
        const bool cancelled = got < 0 && errno == ECANCELED;
        arm();
        if (cancelled)
            emit jumped();
    }

    int m_timer;
    QSocketNotifier *m_readable = nullptr;
};

} // namespace

WallClockWatch *watchWallClock(QObject *parent)
{
    return new TimerfdWatch(parent);
}

} // namespace chrovant::app
