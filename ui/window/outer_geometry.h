// SPDX-License-Identifier: MIT
// A top-level window's outer size, frame included, as its description gives
// it, kept in step with the window system: the frame as the window system
// reports it, the bounds of the outer size (all but the least lifted while
// the window is full screen), and requests for a new size that never ask for
// a position, never come while the user drags the frame or the window is
// maximised or full screen, and never repeat a size already asked for.
#pragma once

#include "layout/framed_window.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <optional>

class QWidget;

namespace chrovant::window {

class OuterGeometry final : public QObject {
    Q_OBJECT

public:
    // Sizes the hidden window to `outer`; the bounds hold for its outer size.
    OuterGeometry(QWidget *window, QSize outer, QSize minimum, QSize maximum);

    // The outer size to lay the window out by.
    [[nodiscard]] QSize outerSize() const;

    // Asks the window system for this outer size as soon as it may.
    void requestOuterSize(QSize outer);

signals:
    // The outer size, the frame or the window state changed.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void constrain();
    void sendRequest();

    QWidget *m_window;
    layout::FramedWindow m_size;
    QSize m_minimum;
    QSize m_maximum;
    std::optional<QSize> m_boundsFrame;
    // The bounds last given to the window system, and the client size they
    // were given at, which Qt's own bounds widen to.
    struct Bounds {
        QSize minimum;
        QSize maximum;
        QSize client;
        friend bool operator==(const Bounds &, const Bounds &) = default;
    };
    std::optional<Bounds> m_bounded;
    std::optional<QSize> m_wanted;
    QTimer m_request;
    // Since the window state last changed, until the window is next resized.
    QElapsedTimer m_stateChange;
    // What changed() was last sent for.
    QSize m_reportedOuter;
    QMargins m_reportedFrame;
    Qt::WindowStates m_reportedState;
};

// Holds a window at the outer size its description gives it: for good where
// the description fixes the size (its minimum equals its maximum), otherwise
// until the user resizes the window.
void keepDescriptionSize(QWidget *window);

} // namespace chrovant::window
