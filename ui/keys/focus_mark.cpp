// SPDX-License-Identifier: MIT
#include "focus_mark.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace chrovant::keys {

namespace {

// A band of white, the digits' colour, which every background of the
// readout carries, a pixel away from the button.
constexpr int kGap = 1;
constexpr int kWidth = 2;

} // namespace

FocusMark::FocusMark(std::vector<QPushButton *> buttons, QWidget *window)
    : QWidget(window), m_buttons(std::move(buttons))
{
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    for (QPushButton *button : m_buttons)
        button->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusMark::follow(QWidget *focused)
{
    const auto found = std::ranges::find(m_buttons, focused);
    m_target = found == m_buttons.end() ? nullptr : *found;
    if (!m_target) {
        hide();
        return;
    }
    surround();
    raise();
    show();
}

void FocusMark::surround()
{
    constexpr int margin = kGap + kWidth;
    setGeometry(m_target->geometry().adjusted(-margin, -margin, margin, margin));
}

// The layout moves the buttons as the window scales.
bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        surround();
    return false;
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainterPath band; // odd-even fill: the outer rectangle less the inner
    band.addRect(rect());
    band.addRect(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth));
    QPainter(this).fillPath(band, Qt::white);
}

} // namespace chrovant::keys
