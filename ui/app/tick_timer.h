// SPDX-License-Identifier: MIT
// When the main window's tick runs. Timer1 wakes the program only for a
// change someone can see, or for the end of a countdown; the present is
// shown at once after a start, when the readout comes back into sight, and
// when the wall clock jumps. Where the window system tells when it has shown
// the readout's last change, a tick due at every period waits for that
// instead: a screen shows no more readings than its frames.
#pragma once

#include "tick_schedule.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace chrovant::readout {
class ReadoutLabel;
}
namespace chrovant::window {
class SeenTracker;
}

namespace chrovant::app {

class TickTimer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TickTimer)

public:
    // How to arm Timer1, given its period and whether the readout is seen.
    using Schedule = std::function<std::optional<TickTiming>(int period, bool readoutSeen)>;

    // Ticks for the readout of `window`.
    TickTimer(QWidget *window, Schedule schedule);
    ~TickTimer() override = default;

    // Enabled for the clock logic even where no tick is armed.
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setPeriod(int milliseconds);
    // Whether the tick runs at every period, not once at a moment or never.
    [[nodiscard]] bool everyPeriod() const;
    // Waits for the next tick, after each tick.
    void arm();
    // The fields whose shown frames pace the tick where they say when.
    void paceBy(const QList<readout::ReadoutLabel *> &fields);

signals:
    void due();

private:
    [[nodiscard]] bool readoutAwaitsFrame() const;
    void waitForFrame();
    void frameShown();
    void readoutSeenChanged();
    void wallClockJumped();

    Schedule m_schedule;
    QTimer *m_timer1;
    window::SeenTracker *m_seen;
    QList<readout::ReadoutLabel *> m_fields;
    // Timer1 waits for a frame, and for readout::kFrameWait where none comes.
    bool m_byFrames = false;
    bool m_enabled = false;
    int m_period = 10;
};

} // namespace chrovant::app
