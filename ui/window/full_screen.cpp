// SPDX-License-Identifier: MIT
#include "full_screen.h"

#include <QWidget>

namespace chrovant::window {

FullScreen::FullScreen(QWidget *window) : QObject(window), m_window(window) {}

void FullScreen::toggle()
{
    if (m_window->isFullScreen()) {
        leave();
        return;
    }
    m_wasMaximised = m_window->isMaximized();
    m_window->setWindowState(Qt::WindowFullScreen);
}

void FullScreen::leave()
{
    if (!m_window->isFullScreen())
        return;
    // One state at a time: the window takes back its normal size and bounds
    // before a window manager maximises it within them.
    m_window->setWindowState(Qt::WindowNoState);
    if (m_wasMaximised)
        m_window->setWindowState(Qt::WindowMaximized);
}

} // namespace chrovant::window
