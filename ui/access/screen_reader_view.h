// SPDX-License-Identifier: MIT
// How screen readers meet the windows where Qt's own description does not
// fit: a top-level window as a window (Qt makes a plain QWidget a filler),
// listing the children the window names, and widgets kept from them.
#pragma once

#include <QList>

class QObject;
class QWidget;

namespace chrovant::access {

// Screen readers meet `window` as a window. Where `children` are given, they
// are its children in that order and no others.
void describeWindow(QWidget *window, const QList<QObject *> &children = {});

// Screen readers never meet `widget`, nor hear of its changes.
void hideFromScreenReaders(QWidget *widget);

} // namespace chrovant::access
