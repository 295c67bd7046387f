// SPDX-License-Identifier: MIT
// Whether a command from outside is being carried out: the windows then
// leave the user in the program they are in, neither taking the keys nor
// asking for attention.
#pragma once

#include <functional>

namespace chrovant::remote {

[[nodiscard]] bool drivenFromOutside();

// Runs `command` as driven from outside.
void driveFromOutside(const std::function<void()> &command);

} // namespace chrovant::remote
