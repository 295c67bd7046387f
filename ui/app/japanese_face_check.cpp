// SPDX-License-Identifier: MIT
#include "japanese_face_check.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace chrovant::app {

void warnWithoutJapaneseFace()
{
    // In English: a message in Japanese would show as boxes too.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        qWarning("chrovant: no installed font has Japanese characters, so the windows' Japanese texts show as "
                 "boxes; install a Japanese Gothic face, such as Debian's fonts-ipafont-gothic");
}

} // namespace chrovant::app
