// SPDX-License-Identifier: MIT
#include "window_system.h"

#include "layout/framed_window.h"
#include "native/wayland_idle_inhibit.h"
#include "native/wayland_toplevel.h"
#include "native/x11_window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace chrovant::window {

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setTitle(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    // On Wayland Qt draws the title bar into the window's own surface, which
    // shows it only at the window's next repaint; a change that comes with a
    // new title, such as the readout's, may draw on surfaces of its own.
    if (isWayland())
        window->update();
}

QMargins frameOf(const QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return {};
    if (const auto extents = native::frameExtents(window))
        return *extents;
    return window->windowHandle()->frameMargins();
}

namespace {

// Tells the window system the bounds directly, where the program can.
bool setNativeBounds(QWidget *window, QSize minimum, QSize maximum)
{
    return native::setSizeBounds(window, minimum, maximum) || native::setToplevelSizeBounds(window, minimum, maximum);
}

} // namespace

bool boundClientSize(QWidget *window, QSize minimum, QSize maximum)
{
    const QSize client = window->size();
    // Qt would hold the window to its bounds, also against a window manager
    // that tiles: on X11 it keeps them only as wide as the current size, and
    // on Wayland, which has no other way to take a tile, not at all.
    const bool own = setNativeBounds(window, minimum, maximum);
    const bool wayland = isWayland();
    const QSize qtMinimum = !own ? minimum : wayland ? QSize(0, 0) : minimum.boundedTo(client);
    const QSize qtMaximum = !own      ? maximum
                            : wayland ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                      : maximum.expandedTo(client);
    if (window->minimumSize() != qtMinimum)
        window->setMinimumSize(qtMinimum);
    if (window->maximumSize() != qtMaximum)
        window->setMaximumSize(qtMaximum);
    // Qt rewrites the hints with its own bounds whenever they change.
    setNativeBounds(window, minimum, maximum);
    return own;
}

void askFrameBeforeShowing(QWidget *window)
{
    native::askFrameExtents(window);
}

void requestClientSize(QWidget *window, QSize client)
{
    if (!native::requestClientSize(window, client))
        window->resize(client);
}

namespace {

QPoint popupPosition(const QWidget *window, QPoint click, QSize size)
{
    if (!isWayland())
        return click;
    const layout::Point at =
        layout::popupWithin({window->width(), window->height()}, {click.x(), click.y()}, {size.width(), size.height()});
    return {at.x, at.y};
}

void raiseNow(QWidget *window)
{
    if (!native::raiseWithoutActivating(window))
        window->raise();
}

// Runs an action at the window's next exposure, once: the first after a show
// comes once the window system has the window and before its first frame.
class OnceExposed final : public QObject {
public:
    OnceExposed(QWidget *window, std::function<void()> action) : QObject(window), m_action(std::move(action))
    {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            m_action();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// Tells the window system at every show that a window belongs to another.
class Belonging final : public QObject {
public:
    Belonging(QWidget *window, QWidget *owner) : QObject(window), m_window(window), m_owner(owner)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            new OnceExposed(m_window, [this] { native::setToplevelParent(m_window, m_owner); });
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_owner;
};

} // namespace

void useContextMenu(QWidget *window, QMenu *menu)
{
    QObject::connect(window, &QWidget::customContextMenuRequested, window, [window, menu](QPoint click) {
        menu->popup(window->mapToGlobal(popupPosition(window, click, menu->sizeHint())));
    });
}

bool keepAbove(QWidget *window, bool above)
{
    if (isWayland())
        return false;
    // A shown window has the window manager asked (X11). Otherwise Qt's
    // flag: on X11 Qt puts the state on the window as it maps it, on Windows
    // it sets the topmost flag at once; through the window handle, which
    // changes a window without making it anew.
    if (window->isVisible() && native::keepAbove(window, above))
        return true;
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, above);
    else
        window->setWindowFlag(Qt::WindowStaysOnTopHint, above);
    return true;
}

bool keepScreenOnWhileSeen(QWidget *window, bool on)
{
    return native::inhibitIdle(window, on);
}

void raiseWithoutActivating(QWidget *window)
{
    // A window manager stacks a window it has not activated below the active
    // one as it maps it, and takes a request to raise it only after that: on
    // the window's first exposure.
    if (window->windowHandle() && !window->windowHandle()->isExposed())
        new OnceExposed(window, [window] { raiseNow(window); });
    else
        raiseNow(window);
}

void belongTo(QWidget *window, QWidget *owner)
{
    new Belonging(window, owner);
}

void showActive(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

bool pointerButtonHeld()
{
    // During a window manager's drag of the frame the pointer is its own, so
    // Qt sees no button; the X server still tells.
    if (const auto held = native::pointerButtonHeld())
        return *held;
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Made once, with the application object, and outliving it.
FrameChanges *FrameChanges::instance()
{
    static FrameChanges changes;
    return &changes;
}

FrameChanges::FrameChanges()
    : m_watch(native::watchFrameExtents([this](QWidget *window) { emit frameChanged(window); }))
{
}

FrameChanges::~FrameChanges() = default;

} // namespace chrovant::window
