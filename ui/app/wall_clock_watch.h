// SPDX-License-Identifier: MIT
// Tells the program when the wall clock jumps: set by hand or by time
// synchronisation, or moved on while the machine slept. Qt's timers run on a
// clock that stands still in sleep and ignores the wall clock being set, so a
// wait for a moment of the wall clock has to be measured again then. One file
// for each kind of system does the watching.
#pragma once

#include <QObject>

namespace chrovant::app {

class WallClockWatch : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WallClockWatch)

public:
    using QObject::QObject;

signals:
    // Once the jump is over, from the event loop.
    void jumped();
};

// The system's own way of telling, owned by parent.
[[nodiscard]] WallClockWatch *watchWallClock(QObject *parent);

} // namespace chrovant::app
