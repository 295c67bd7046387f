// SPDX-License-Identifier: MIT
// Whether anyone can see a top-level window: not while it is hidden,
// minimised, or unmapped by the window manager (on another desktop).
#pragma once

#include <QObject>

class QWidget;

namespace chrovant::window {

class SeenTracker final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeenTracker)

public:
    // Watches `window`, owned by parent.
    SeenTracker(QWidget *window, QObject *parent);
    ~SeenTracker() override = default;

    [[nodiscard]] bool seen() const { return m_seen; }

signals:
    void seenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QWidget *m_window;
    bool m_seen = false;
};

} // namespace chrovant::window
