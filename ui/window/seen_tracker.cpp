// SPDX-License-Identifier: MIT
#include "seen_tracker.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace chrovant::window {

SeenTracker::SeenTracker(QWidget *window, QObject *parent) : QObject(parent), m_window(window)
{
    window->installEventFilter(this);
}

// Qt reports minimising and restoring as a hide and a show, though the
// window stays visible; a window manager unmaps a window on another desktop
// without minimising it, which only its exposure tells.
bool SeenTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The native window exists from the first show on.
        if (watched == m_window)
            m_window->windowHandle()->installEventFilter(this);
        update();
        break;
    case QEvent::Hide:
    case QEvent::Expose:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SeenTracker::update()
{
    const QWindow *native = m_window->windowHandle();
    const bool seen = m_window->isVisible() && !m_window->isMinimized() && native && native->isExposed();
    if (seen == m_seen)
        return;
    m_seen = seen;
    emit seenChanged();
}

} // namespace chrovant::window
