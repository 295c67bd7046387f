// SPDX-License-Identifier: MIT
// The application object. Exceptions may not cross Qt's event loop, so every
// event is dispatched inside a guard that shows an escaped error in the error
// box and lets the program go on.
#pragma once

#include <QApplication>

namespace chrovant::app {

class Application final : public QApplication {
    Q_OBJECT

public:
    // The name the desktop shows for the program and the error box's caption.
    static constexpr char kTitle[] = "Chrovant";

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Modal error box captioned with the title; a message whose last
    // character sorts after "." gets a full stop.
    static void showException(const QString &message);
};

} // namespace chrovant::app
