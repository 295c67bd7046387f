// SPDX-License-Identifier: MIT
#include "tick_timer.h"

#include "guarded.h"
#include "readout/readout_cells.h"
#include "readout/readout_label.h"
#include "wall_clock_watch.h"
#include "window/seen_tracker.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace chrovant::app {

TickTimer::TickTimer(QWidget *window, Schedule schedule)
    : QObject(window), m_schedule(std::move(schedule)), m_timer1(new QTimer(this)),
      m_seen(new window::SeenTracker(window, this))
{
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &TickTimer::due);
    connect(m_seen, &window::SeenTracker::seenChanged, this, guarded(this, &TickTimer::readoutSeenChanged));
    connect(watchWallClock(this), &WallClockWatch::jumped, this, guarded(this, &TickTimer::wallClockJumped));
}

void TickTimer::setEnabled(bool enabled)
{
    const bool starting = !m_enabled && enabled;
    m_enabled = enabled;
    if (!starting) {
        arm();
        return;
    }
    // The first tick right after the start's handler, however it came
    // (click, key, S): the watch would otherwise wait for its next second.
    m_timer1->setSingleShot(true);
    m_timer1->start(0);
}

void TickTimer::setPeriod(int milliseconds)
{
    m_period = milliseconds;
    arm();
}

bool TickTimer::everyPeriod() const
{
    return m_timer1->isActive() && !m_timer1->isSingleShot();
}

void TickTimer::paceBy(const QList<readout::ReadoutLabel *> &fields)
{
    m_fields = fields;
    for (readout::ReadoutLabel *field : fields)
        connect(field, &readout::ReadoutLabel::frameShown, this, &TickTimer::frameShown);
}

void TickTimer::arm()
{
    m_byFrames = false;
    const std::optional<TickTiming> next = m_enabled ? m_schedule(m_period, m_seen->seen()) : std::nullopt;
    if (!next) {
        m_timer1->stop();
        return;
    }
    if (next->repeating && readoutAwaitsFrame()) {
        waitForFrame();
        return;
    }
    // A running period goes on unbroken, as the readout's cadence does.
    if (next->repeating && everyPeriod() && m_timer1->interval() == next->milliseconds)
        return;
    m_timer1->setSingleShot(!next->repeating);
    m_timer1->start(next->milliseconds);
}

bool TickTimer::readoutAwaitsFrame() const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(),
                       [](const readout::ReadoutLabel *field) { return field->awaitsFrame(); });
}

// A frame that does not come holds the tick back as long as the readout;
// a countdown still ends on time: the moment its tick is due even unseen.
void TickTimer::waitForFrame()
{
    m_byFrames = true;
    const auto frameWait = static_cast<int>(readout::kFrameWait.count());
    const std::optional<TickTiming> end = m_schedule(m_period, false);
    m_timer1->setSingleShot(true);
    m_timer1->start(end ? std::min(end->milliseconds, frameWait) : frameWait);
}

// Ticks from the event loop, not from inside the window system's event.
void TickTimer::frameShown()
{
    if (m_byFrames && m_timer1->isActive()) {
        m_byFrames = false;
        m_timer1->start(0);
    }
}

// The first frame after a time unseen shows the present.
void TickTimer::readoutSeenChanged()
{
    if (m_seen->seen() && m_enabled)
        emit due();
    else
        arm();
}

// Timer1's wait for the watch's next second or a countdown's end runs on a
// clock that a sleep of the machine or a set wall clock leaves behind: the
// present is shown, and the wait measured again, at once.
void TickTimer::wallClockJumped()
{
    if (m_enabled)
        emit due();
}

} // namespace chrovant::app
