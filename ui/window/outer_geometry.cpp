// SPDX-License-Identifier: MIT
#include "outer_geometry.h"

#include "window_system.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace chrovant::window {

namespace {

layout::WindowSize toWindowSize(QSize size)
{
    return {size.width(), size.height()};
}

QSize toQSize(layout::WindowSize size)
{
    return {size.width, size.height};
}

// While the user drags the frame, a window manager overrides any size the
// program asks for, and Qt's idea of the size parts from the real one.
constexpr int kDragPollMs = 50;
// How long a window manager may take to resize a window whose state changed.
constexpr int kStateChangeResizeMs = 1000;

} // namespace

OuterGeometry::OuterGeometry(QWidget *window, QSize outer, QSize minimum, QSize maximum)
    : QObject(window), m_window(window), m_size(toWindowSize(outer)), m_minimum(minimum), m_maximum(maximum)
{
    window->resize(outer);
    // The description's position may leave part of the window off a small
    // or scaled screen.
    if (const QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        const layout::Point at = layout::placeWithin({area.x(), area.y()}, {area.width(), area.height()},
                                                     {window->x(), window->y()}, {outer.width(), outer.height()});
        window->move(at.x, at.y);
    }
    constrain();
    m_request.setSingleShot(true);
    connect(&m_request, &QTimer::timeout, this, &OuterGeometry::sendRequest);
    connect(FrameChanges::instance(), &FrameChanges::frameChanged, this, [this](QWidget *changed) {
        if (changed == m_window)
            update();
    });
    window->installEventFilter(this);
}

QSize OuterGeometry::outerSize() const
{
    return toQSize(m_size.outer());
}

void OuterGeometry::requestOuterSize(QSize outer)
{
    m_wanted = outer;
    // Sent once the events at hand are handled: a window manager's resize
    // and its change of the window state arrive in either order.
    if (!m_request.isActive())
        m_request.start(0);
}

bool OuterGeometry::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        m_stateChange.invalidate();
        update();
        break;
    case QEvent::WindowStateChange:
        m_stateChange.start();
        update();
        break;
    case QEvent::Show:
        // Qt writes its own bounds into the window system's hints at a show.
        m_bounded.reset();
        // The window manager reads the hints as it answers the frame request.
        constrain();
        // A window manager frames a window of one fixed size differently
        // (without resize handles), and tells that frame only once Qt's own
        // bounds reach it, after this event.
        if (!m_size.framed() && m_minimum != m_maximum)
            askFrameBeforeShowing(m_window);
        update();
        // The window maps right after this event: a size it needs for its
        // frame goes out first.
        if (m_wanted) {
            m_request.stop();
            sendRequest();
        }
        break;
    case QEvent::Move:
        update();
        break;
    default:
        break;
    }
    return false;
}

void OuterGeometry::update()
{
    const QMargins frame = frameOf(m_window);
    m_size.report(toWindowSize(m_window->size()), {frame.left() + frame.right(), frame.top() + frame.bottom()});
    constrain();
    const QSize outer = outerSize();
    const Qt::WindowStates state = m_window->windowState();
    if (outer == m_reportedOuter && frame == m_reportedFrame && state == m_reportedState)
        return;
    m_reportedOuter = outer;
    m_reportedFrame = frame;
    m_reportedState = state;
    emit changed();
}

// The bounds hold for the outer size, by the frame the window first had: a
// maximised window may have a thinner frame, but a window manager takes
// bounds that change while it is maximised as a reason to restore it to
// another size. Full screen covers the screen whatever its size, and window
// managers hold a full-screen window to the largest size too.
void OuterGeometry::constrain()
{
    if (!m_boundsFrame && m_size.framed())
        m_boundsFrame = toQSize(m_size.frame());
    const QSize frame = m_boundsFrame.value_or(QSize(0, 0));
    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize maximum = m_window->isFullScreen() ? unbounded : (m_maximum - frame).boundedTo(unbounded);
    const Bounds bounds{(m_minimum - frame).expandedTo(QSize(0, 0)), maximum, m_window->size()};
    if (bounds == m_bounded)
        return;
    // Until the window system has the window, Qt holds the bounds: they go
    // to the window system again at the next change.
    if (boundClientSize(m_window, bounds.minimum, bounds.maximum))
        m_bounded = bounds;
}

void OuterGeometry::sendRequest()
{
    if (!m_wanted)
        return;
    if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        m_wanted.reset();
        return;
    }
    // A new window state comes before the size that goes with it when the
    // program itself maximises or restores the window.
    const bool resizeDue = m_stateChange.isValid() && !m_stateChange.hasExpired(kStateChangeResizeMs);
    if (resizeDue || pointerButtonHeld()) {
        m_request.start(kDragPollMs);
        return;
    }
    const std::optional<layout::WindowSize> client = m_size.request(toWindowSize(*m_wanted));
    m_wanted.reset();
    if (client)
        requestClientSize(m_window, toQSize(*client));
}

void keepDescriptionSize(QWidget *window)
{
    const QSize outer = window->size();
    const bool fixed = window->minimumSize() == window->maximumSize();
    auto *geometry = new OuterGeometry(window, outer, window->minimumSize(), window->maximumSize());
    QObject::connect(geometry, &OuterGeometry::changed, geometry,
                     [geometry, outer, fixed] { geometry->requestOuterSize(fixed ? outer : geometry->outerSize()); });
}

} // namespace chrovant::window
