// SPDX-License-Identifier: MIT
// The application's modal OK/Cancel question.
#pragma once

#include <QString>

class QWidget;

namespace chrovant::app {

// OK is the default; Esc and the close box answer Cancel. A carriage return
// in the text starts a new line. True for OK.
[[nodiscard]] bool askOkCancel(QWidget *parent, const QString &text, const QString &caption);

} // namespace chrovant::app
