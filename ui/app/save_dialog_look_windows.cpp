// SPDX-License-Identifier: MIT
#include "save_dialog_look.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace chrovant::app {

// Windows' own dialog, in the system's language with its places (Desktop,
// Documents, Quick access), resizable, asking before it replaces a file. It
// opens in Documents, as Windows' own programs do, rather than in the folder
// the program was started from (its own, from the Start menu).
void lookAsThePlatformsSaveDialog(QFileDialog *dialog, QAbstractFileIconProvider * /*icons*/)
{
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace chrovant::app
