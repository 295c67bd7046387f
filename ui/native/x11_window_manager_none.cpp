// SPDX-License-Identifier: MIT
// Built without X11: nothing is asked of a window manager directly, and the
// callers fall back to Qt.
#include "x11_window_manager.h"

#include <QAbstractNativeEventFilter>

namespace chrovant::native {

std::optional<QMargins> frameExtents(const QWidget *)
{
    return std::nullopt;
}

bool setSizeBounds(QWidget *, QSize, QSize)
{
    return false;
}

bool requestClientSize(QWidget *, QSize)
{
    return false;
}

bool askFrameExtents(QWidget *)
{
    return false;
}

bool keepAbove(QWidget *, bool)
{
    return false;
}

bool raiseWithoutActivating(QWidget *)
{
    return false;
}

std::optional<bool> pointerButtonHeld()
{
    return std::nullopt;
}

std::unique_ptr<QAbstractNativeEventFilter> watchFrameExtents(std::function<void(QWidget *)>)
{
    return nullptr;
}

} // namespace chrovant::native
