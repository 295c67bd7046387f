// SPDX-License-Identifier: MIT
#include "full_screen.h"

#include <QKeyEvent>
#include <QWidget>

namespace chrovant::window {

FullScreen::FullScreen(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void FullScreen::toggle()
{
    if (m_window->isFullScreen()) {
        leave();
        return;
    }
    m_wasMaximised = m_window->isMaximized();
    m_window->setWindowState(Qt::WindowFullScreen);
}

bool FullScreen::leave()
{
    if (!m_window->isFullScreen())
        return false;
    // One state at a time: the window takes back its normal size and bounds
    // before a window manager maximises it within them.
    m_window->setWindowState(Qt::WindowNoState);
    if (m_wasMaximised)
        m_window->setWindowState(Qt::WindowMaximized);
    return true;
}

// The keys reach the window from the focused child, which leaves them. Like
// the key commands they act on the release: a held key repeats as presses
// alone on X11.
bool FullScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || (key->key() != Qt::Key_F11 && key->key() != Qt::Key_Escape))
        return QObject::eventFilter(watched, event);
    key->accept();
    if (key->key() == Qt::Key_F11)
        toggle();
    else
        leave();
    return true;
}

} // namespace chrovant::window
