// SPDX-License-Identifier: MIT
// Where a user's running programs can be reached: a folder only that user
// can enter, holding one marker file per running program, named by the
// program's random id and touched whenever the user uses that program, and
// beside it the name of each program's local server.
#pragma once

#include <QString>
#include <QStringList>

namespace chrovant::remote {

// The folder, made if need be; empty where the system offers none that only
// this user can reach.
[[nodiscard]] QString runningProgramsFolder();

[[nodiscard]] QString serverName(const QString &folder, const QString &id);

// The ids of the markers, the one used last first.
[[nodiscard]] QStringList runningProgramIds(const QString &folder);

} // namespace chrovant::remote
