// SPDX-License-Identifier: MIT
// Windows: the markers in the user's own local application data; the
// servers are named pipes whose names hold each program's random id, so no
// one can take a name first, and Qt lets only the user open them.
#include "running_programs.h"

#include <QDir>
#include <QStandardPaths>

namespace chrovant::remote {

QString runningProgramsFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    const QString folder = data + QStringLiteral("/chrovant/running");
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

QString serverName(const QString &, const QString &id)
{
    return QStringLiteral("chrovant-") + id;
}

} // namespace chrovant::remote
