// SPDX-License-Identifier: MIT
#include "message_box.h"

#include <QMessageBox>

namespace chrovant::app {

bool askOkCancel(QWidget *parent, const QString &text, const QString &caption)
{
    QString lines = text;
    // Each one is replaced singly, so "\r\n" becomes two line breaks.
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, caption, lines, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    // exec runs its own event loop until answered, so timers still fire while the caller waits.
    return box.exec() == QMessageBox::Ok;
}

} // namespace chrovant::app
