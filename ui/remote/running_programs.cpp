// SPDX-License-Identifier: MIT
#include "running_programs.h"

#include <QDir>

namespace chrovant::remote {

QStringList runningProgramIds(const QString &folder)
{
    // Sockets are no plain files: only the markers are listed.
    return QDir(folder).entryList(QDir::Files, QDir::Time);
}

} // namespace chrovant::remote
