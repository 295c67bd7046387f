// SPDX-License-Identifier: MIT
#include "screen_on_while_counting.h"

#include "idle_inhibitor.h"
#include "window/window_system.h"

#include <QEvent>
#include <QWidget>

namespace chrovant::app {

ScreenOnWhileCounting::ScreenOnWhileCounting(QWidget *window) : m_window(window), m_idleInhibitor(makeIdleInhibitor())
{
    window->installEventFilter(this);
}

// Defined here, where idle_inhibitor.h is included: unique_ptr needs the complete type to delete
// it.
ScreenOnWhileCounting::~ScreenOnWhileCounting() = default;

void ScreenOnWhileCounting::setCounting(bool counting)
{
    m_counting = counting;
    update();
}

bool ScreenOnWhileCounting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        update();
    return QObject::eventFilter(watched, event);
}

// Combines the stored count state with the window's: minimising while m_counting is true passes
// false to both holders, and restoring passes true again without another setCounting call.
void ScreenOnWhileCounting::update()
{
    const bool counting = m_counting && !m_window->isMinimized();
    m_idleInhibitor->setInhibited(counting);
    window::keepScreenOnWhileSeen(m_window, counting);
}

} // namespace chrovant::app
