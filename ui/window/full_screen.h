// SPDX-License-Identifier: MIT
// Full screen and back: the window leaves it for the state it had before,
// normal or maximised, and the window manager gives back the size it kept.
// F11 toggles it and Esc leaves it, from whichever child has the keys.
#pragma once

#include <QObject>

class QWidget;

namespace chrovant::window {

class FullScreen final : public QObject {
    Q_OBJECT

public:
    explicit FullScreen(QWidget *window);

    void toggle();
    // Whether the window was full screen.
    bool leave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_wasMaximised = false;
};

} // namespace chrovant::window
