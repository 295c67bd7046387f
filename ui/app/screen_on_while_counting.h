// SPDX-License-Identifier: MIT
// Keeps the screen on only while the time runs where it can be seen: a
// stopped count, a frozen watch or a minimised window lets the screen blank
// as the desktop decides. The session's service is asked, and where the
// compositor takes it, the window's surface also holds the screen on: sway
// and other wlroots compositors have no screen-saver service.
#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace chrovant::app {

class IdleInhibitor;

class ScreenOnWhileCounting final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenOnWhileCounting)

public:
    // Follows the window's state; lets the screen go when it is destroyed.
    explicit ScreenOnWhileCounting(QWidget *window);
    ~ScreenOnWhileCounting() override;

    void setCounting(bool counting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QWidget *m_window;
    std::unique_ptr<IdleInhibitor> m_idleInhibitor;
    bool m_counting = false;
};

} // namespace chrovant::app
