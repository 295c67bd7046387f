// SPDX-License-Identifier: MIT
// Full screen and back: the window leaves it for the state it had before,
// normal or maximised, and the window manager gives back the size it kept.
#pragma once

#include <QObject>

class QWidget;

namespace chrovant::window {

class FullScreen final : public QObject {
    Q_OBJECT

public:
    explicit FullScreen(QWidget *window);

    void toggle();
    void leave();

private:
    QWidget *m_window;
    bool m_wasMaximised = false;
};

} // namespace chrovant::window
