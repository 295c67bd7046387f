// SPDX-License-Identifier: MIT
// The command line's side: hands one request to the program used last,
// starting a program first where none runs, and says on standard error why
// a request was turned away.
#pragma once

#include "remote_command.h"

#include <QString>

namespace chrovant::remote {

// The exit status: 0 done, 1 refused or no program reached, 2 a wrong request.
// `folder` is where the user's programs are found (runningProgramsFolder()).
[[nodiscard]] int sendToRunningProgram(const Request &request, const QString &folder);

} // namespace chrovant::remote
