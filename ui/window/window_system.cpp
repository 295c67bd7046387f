// SPDX-License-Identifier: MIT
#include "window_system.h"

#include "layout/framed_window.h"
#include "native/x11_window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace chrovant::window {

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins frameOf(const QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return {};
    if (const auto extents = native::frameExtents(window))
        return *extents;
    return window->windowHandle()->frameMargins();
}

void boundClientSize(QWidget *window, QSize minimum, QSize maximum)
{
    const QSize client = window->size();
    const bool x11 = native::setSizeBounds(window, minimum, maximum);
    const QSize qtMinimum = x11 ? minimum.boundedTo(client) : minimum;
    const QSize qtMaximum = x11 ? maximum.expandedTo(client) : maximum;
    if (window->minimumSize() != qtMinimum)
        window->setMinimumSize(qtMinimum);
    if (window->maximumSize() != qtMaximum)
        window->setMaximumSize(qtMaximum);
    // Qt rewrites the hints with its own bounds whenever they change.
    native::setSizeBounds(window, minimum, maximum);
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

QPoint popupPosition(const QWidget *window, QPoint click, QSize size)
{
    if (!isWayland())
        return click;
    const layout::Point at =
        layout::popupWithin({window->width(), window->height()}, {click.x(), click.y()}, {size.width(), size.height()});
    return {at.x, at.y};
}

namespace {

void raiseNow(QWidget *window)
{
    if (!native::raiseWithoutActivating(window))
        window->raise();
}

// A window manager stacks a window it has not activated below the active
// one as it maps it, and takes a request to raise it only after that: on the
// window's first exposure.
class RaiseOnceExposed final : public QObject {
public:
    explicit RaiseOnceExposed(QWidget *window) : QObject(window), m_window(window)
    {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            raiseNow(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void raiseWithoutActivating(QWidget *window)
{
    if (window->windowHandle() && !window->windowHandle()->isExposed())
        new RaiseOnceExposed(window);
    else
        raiseNow(window);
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
