// SPDX-License-Identifier: MIT
// What the program needs to know of and ask from the window system about its
// top-level windows, where Qt's own calls do not do it safely: on X11 a
// resize through Qt also asks for a position, from Qt's idea of where the
// window is, which is stale while a window manager frames or moves it.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <memory>

class QAbstractNativeEventFilter;
class QMenu;
class QString;
class QWidget;

namespace chrovant::window {

// Whether the program runs on a Wayland compositor.
[[nodiscard]] bool isWayland();

// Gives a top-level window its title where the window system shows it.
void setTitle(QWidget *window, const QString &title);

// The frame around a top-level window as the window system reports it now:
// none before a window manager has framed it, nor without one.
[[nodiscard]] QMargins frameOf(const QWidget *window);

// Bounds the client size the window manager lets the user give the window.
// Qt resizes the window itself where it is outside new bounds, which on X11
// would also ask for a position, and would refuse a tiling window manager's
// size: on X11 and Wayland they reach the window system alone, and Qt's own
// bounds only widen to the window's size (X11) or go (Wayland). Whether the
// window system took them so; Qt holds them otherwise.
bool boundClientSize(QWidget *window, QSize minimum, QSize maximum);

// Asks the window manager, where it can tell, for the frame it will give a
// window that is about to show for the first time, so that the window can
// take its size before it appears; frameOf() then gives that frame.
void askFrameBeforeShowing(QWidget *window);

// Asks for a new client size and no position: a window manager keeps the
// frame where it is. The window takes the size once the window system
// reports it.
void requestClientSize(QWidget *window, QSize client);

// Opens `menu` whenever the user asks for the window's context menu: at the
// click, where Qt keeps popups on the screen itself; inside the window, where
// the window system keeps from the program where the window and the screen's
// edge are (Wayland) and would cut the popup at the edge.
void useContextMenu(QWidget *window, QMenu *menu);

// Raises a window just shown above the others, leaving the keys where they
// are.
void raiseWithoutActivating(QWidget *window);

// Tells the window system at each show that the window belongs to owner, as
// a dialog does, so that a tiling compositor floats it over the owner rather
// than giving it a tile; Qt's own transient parent would also move the keys.
// Wayland only: elsewhere the windows stay as they are.
void belongTo(QWidget *window, QWidget *owner);

// Keeps the window above other programs' windows, or no longer; false where
// the window system lets no program ask it (Wayland).
bool keepAbove(QWidget *window, bool above);

// Keeps the screen on while the window can be seen, where the window system
// takes that for a window (Wayland's idle-inhibit), or no longer; false
// elsewhere.
bool keepScreenOnWhileSeen(QWidget *window, bool on);

// Shows the window in front of the others and makes it the active one.
void showActive(QWidget *window);

// Whether the user holds a pointer button down, as while dragging a frame.
[[nodiscard]] bool pointerButtonHeld();

// Tells when a window manager changes a window's frame without resizing the
// window, as it does when it first frames it.
class FrameChanges final : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] static FrameChanges *instance();
    ~FrameChanges() override;

signals:
    void frameChanged(QWidget *window);

private:
    FrameChanges();

    std::unique_ptr<QAbstractNativeEventFilter> m_watch;
};

} // namespace chrovant::window
