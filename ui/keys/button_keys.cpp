// SPDX-License-Identifier: MIT
#include "button_keys.h"

#include "virtual_keys.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace chrovant::keys {

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

ButtonKeys::ButtonKeys(std::vector<QPushButton *> tabOrder, std::vector<QPushButton *> listeners, QObject *parent)
    : QObject(parent), m_tabOrder(std::move(tabOrder)), m_listeners(std::move(listeners))
{
    for (QPushButton *button : m_tabOrder)
        button->installEventFilter(this);
}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A release of Enter may go to another window once the focus has left.
    if (event->type() == QEvent::FocusOut)
        m_enterHeld = false;
    // Only key events are read: the filter also sees the buttons' last events
    // while they are destroyed, when they are buttons no more.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *button = static_cast<QPushButton *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
        if (isEnter(press->key()) && modifiers == Qt::NoModifier) {
            // Holding Enter must not toggle the count on every repeat. Where
            // the X server repeats a held key as presses alone, Qt does not
            // mark them as repeats.
            if (!press->isAutoRepeat() && !m_enterHeld)
                button->click();
            m_enterHeld = true;
            return true;
        }
        if (isArrow(press->key()) && !(modifiers & Qt::AltModifier)) {
            moveFocus(button, press->key() == Qt::Key_Right || press->key() == Qt::Key_Down);
            return true;
        }
        return false;
    }
    const auto *release = static_cast<QKeyEvent *>(event);
    if (isEnter(release->key()) && !release->isAutoRepeat())
        m_enterHeld = false;
    // A held key sends repeated releases; only the last one counts.
    if (!release->isAutoRepeat() && std::ranges::find(m_listeners, button) != m_listeners.end())
        emit keyReleased(virtualKeyCode(*release), release->modifiers().testFlag(Qt::ControlModifier));
    return false;
}

void ButtonKeys::moveFocus(QPushButton *from, bool forward) const
{
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    const std::ptrdiff_t start = std::ranges::find(m_tabOrder, from) - m_tabOrder.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        const std::ptrdiff_t index = ((start + (forward ? step : -step)) % count + count) % count;
        QPushButton *candidate = m_tabOrder[static_cast<std::size_t>(index)];
        if (candidate->isEnabled() && candidate->isVisibleTo(candidate->window())) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace chrovant::keys
