// SPDX-License-Identifier: MIT
// The program on the session bus as org.freedesktop.Application: the
// commands are its actions ("start-stop", "timer" with "3:00"...), so a
// desktop's launcher or a script can use them. The bus name goes to the
// program used last; where there is no bus, nothing is there.
#pragma once

#include "command_server.h"

#include <memory>

namespace chrovant::remote {

class ApplicationBus {
public:
    ApplicationBus() = default;
    ApplicationBus(const ApplicationBus &) = delete;
    ApplicationBus &operator=(const ApplicationBus &) = delete;
    virtual ~ApplicationBus() = default;

    // Puts the program on the bus without waiting for the bus to answer.
    virtual void join() = 0;
    // Takes the bus name from another running program.
    virtual void markUsed() = 0;
};

[[nodiscard]] std::unique_ptr<ApplicationBus> makeApplicationBus(const CommandTarget &target);

} // namespace chrovant::remote
