// SPDX-License-Identifier: MIT
// The command line's side: hands one request to the program used last,
// starting a program first where none runs, and says on standard error why
// a request was turned away.
#pragma once

#include "remote_command.h"

namespace chrovant::remote {

// The exit status: 0 done, 1 refused or no program reached, 2 a wrong request.
[[nodiscard]] int sendToRunningProgram(const Request &request);

} // namespace chrovant::remote
