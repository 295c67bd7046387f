// SPDX-License-Identifier: MIT
// Push-button keyboard behaviour of the main window: Enter clicks the focused
// button, an arrow moves the focus along the buttons, and key releases on
// the listening buttons are reported as virtual-key codes.
#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QPushButton;

namespace chrovant::keys {

class ButtonKeys final : public QObject {
    Q_OBJECT

public:
    // tabOrder: the buttons arrows move between; listeners: those whose key
    // releases are reported.
    ButtonKeys(std::vector<QPushButton *> tabOrder, std::vector<QPushButton *> listeners, QObject *parent);

signals:
    void keyReleased(std::uint16_t virtualKey, bool ctrl);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveFocus(QPushButton *from, bool forward) const;

    std::vector<QPushButton *> m_tabOrder;
    std::vector<QPushButton *> m_listeners;
    bool m_enterHeld = false;
};

} // namespace chrovant::keys
