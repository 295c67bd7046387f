// SPDX-License-Identifier: MIT
// A mark around the focused one of the main window's buttons that shows
// against the readout's dark background, where the style's thin focus line
// is barely seen.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QPushButton;

namespace chrovant::keys {

class FocusMark final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusMark)

public:
    // The buttons are children of window, as the mark becomes.
    FocusMark(std::vector<QPushButton *> buttons, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *focused);
    void surround();

    std::vector<QPushButton *> m_buttons;
    QPointer<QPushButton> m_target;
};

} // namespace chrovant::keys
