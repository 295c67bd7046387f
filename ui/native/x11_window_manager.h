// SPDX-License-Identifier: MIT
// The X11 side of window_system.h, through libxcb on Qt's own connection.
// Every call answers nothing (or false) where the program does not run on
// X11, so that the caller falls back to Qt.
#pragma once

#include <QMargins>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QAbstractNativeEventFilter;
class QWidget;

namespace chrovant::native {

// _NET_FRAME_EXTENTS of the window, in the window's device-independent pixels.
[[nodiscard]] std::optional<QMargins> frameExtents(const QWidget *window);

// Sets the bounds of the client size in the window's WM_NORMAL_HINTS, as Qt
// would only together with a resize of its own.
bool setSizeBounds(QWidget *window, QSize minimum, QSize maximum);

// Configures the window's width and height alone.
bool requestClientSize(QWidget *window, QSize client);

// Asks the window manager for the frame it will give the window, before the
// window maps, and waits a little for the answer; whether it came.
bool askFrameExtents(QWidget *window);

// Raises a shown window above the others without activating it.
bool raiseWithoutActivating(QWidget *window);

// Asks the window manager to keep a mapped window above the others
// (_NET_WM_STATE_ABOVE), or no longer.
bool keepAbove(QWidget *window, bool above);

[[nodiscard]] std::optional<bool> pointerButtonHeld();

// Calls changed for a program window whose _NET_FRAME_EXTENTS changes, for
// as long as the filter it installs lives.
[[nodiscard]] std::unique_ptr<QAbstractNativeEventFilter> watchFrameExtents(std::function<void(QWidget *)> changed);

} // namespace chrovant::native
