// SPDX-License-Identifier: MIT
// Windows: the system tells every top-level window when the time has been
// set and when the machine has resumed from sleep.
#include "wall_clock_watch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace chrovant::app {

namespace {

class MessageWatch final : public WallClockWatch, public QAbstractNativeEventFilter {
public:
    explicit MessageWatch(QObject *parent) : WallClockWatch(parent)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~MessageWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG &sent = *static_cast<const MSG *>(message);
        const bool resumed = sent.message == WM_POWERBROADCAST &&
                             (sent.wParam == PBT_APMRESUMEAUTOMATIC || sent.wParam == PBT_APMRESUMESUSPEND);
        // Told from inside the window procedure: the program hears it once
        // the message has been handled.
        if (sent.message == WM_TIMECHANGE || resumed)
            QMetaObject::invokeMethod(this, &WallClockWatch::jumped, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

WallClockWatch *watchWallClock(QObject *parent)
{
    return new MessageWatch(parent);
}

} // namespace chrovant::app
