// SPDX-License-Identifier: MIT
#include "show_keeping_keys.h"

#include "window/window_system.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace chrovant::keys {

namespace {

class KeysToKeeper final : public QObject {
public:
    KeysToKeeper(QWidget *window, QWidget *keeper) : QObject(window), m_window(window), m_keeper(keeper)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // To the widget that has the keys in the keeper's window now: an
            // arrow may have moved them on from the keeper.
            if (m_keeper) {
                QWidget *focus = m_keeper->window()->focusWidget();
                QCoreApplication::sendEvent(focus ? focus : m_keeper.data(), event);
            }
            // Taken, or Qt would offer it to the widget's parents too.
            event->accept();
            return true;
        case QEvent::WindowActivate:
            if (watched == m_window)
                m_activated = true;
            break;
        case QEvent::WindowDeactivate:
            if (watched == m_window && m_activated)
                deleteLater();
            break;
        case QEvent::MouseButtonPress:
            deleteLater();
            break;
        case QEvent::Hide:
            if (watched == m_window)
                deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    QPointer<QWidget> m_keeper;
    bool m_activated = false;
};

} // namespace

void showKeepingKeys(QWidget *window, QWidget *keeper)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    const bool alreadyShown = window->isVisible();
    window->show();
    chrovant::window::raiseWithoutActivating(window);
    keeper->window()->activateWindow();
    keeper->setFocus(Qt::OtherFocusReason);
    // A shown window keeps its activation; one that hides drops the keeper.
    if (!alreadyShown && chrovant::window::isWayland())
        new KeysToKeeper(window, keeper);
}

} // namespace chrovant::keys
