// SPDX-License-Identifier: MIT
// Keeps the screen from blanking or locking for idleness while the time
// runs on it: the desktop is asked to hold off, and told as soon as it may
// again. Nothing else about power is held. One file for each kind of system
// does the asking, without ever making the program wait for the desktop.
#pragma once

#include <memory>

namespace chrovant::app {

class IdleInhibitor {
public:
    IdleInhibitor() = default;
    IdleInhibitor(const IdleInhibitor &) = delete;
    IdleInhibitor &operator=(const IdleInhibitor &) = delete;
    // Lets the screen go.
    virtual ~IdleInhibitor() = default;

    // Saying the same twice changes nothing.
    virtual void setInhibited(bool inhibited) = 0;
};

// The system's own way, or one that does nothing where it has none.
[[nodiscard]] std::unique_ptr<IdleInhibitor> makeIdleInhibitor();

} // namespace chrovant::app
