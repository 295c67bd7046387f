// SPDX-License-Identifier: MIT
// POSIX systems: the session's runtime folder (XDG_RUNTIME_DIR), which Qt
// takes only where it belongs to the user alone, so no other user can put a
// socket where this user's programs look.
#include "running_programs.h"

#include <QDir>
#include <QStandardPaths>

namespace chrovant::remote {

QString runningProgramsFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = runtime + QStringLiteral("/chrovant");
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QDir(folder).exists())
        return {};
    return folder;
}

QString serverName(const QString &folder, const QString &id)
{
    return folder + QLatin1Char('/') + id + QStringLiteral(".socket");
}

} // namespace chrovant::remote
