// SPDX-License-Identifier: MIT
#include "save_dialog_look.h"

#include "file_list_details.h"

#include <QFileDialog>

namespace chrovant::app {

// Qt's own dialog speaks the program's Japanese; a platform theme's native
// one speaks the desktop's language, and GTK's cuts the type names at their
// parentheses, leaving two types of one name.
void lookAsThePlatformsSaveDialog(QFileDialog *dialog, QAbstractFileIconProvider *icons)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setSizeGripEnabled(true);
    dialog->setIconProvider(icons);
    showFileDetailsInJapanese(dialog);
}

} // namespace chrovant::app
