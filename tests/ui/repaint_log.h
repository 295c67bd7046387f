// SPDX-License-Identifier: MIT
// Records the rectangles a widget is asked to repaint.
#pragma once

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include <vector>

class RepaintLog final : public QObject {
public:
    explicit RepaintLog(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
    std::vector<QRect> rects;
};
