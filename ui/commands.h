// SPDX-License-Identifier: MIT
// Commands from outside reach the main window: the local server and the
// session bus, joined once the window is up, and the program marked as used
// whenever the user comes to one of its windows.
#pragma once

#include <memory>

namespace chrovant::remote {
class ApplicationBus;
class CommandServer;
} // namespace chrovant::remote

namespace chrovant {

class Commands {
public:
    Commands();
    Commands(const Commands &) = delete;
    Commands &operator=(const Commands &) = delete;
    ~Commands();

private:
    void markUsed();

    std::unique_ptr<remote::CommandServer> m_server;
    std::unique_ptr<remote::ApplicationBus> m_bus;
};

} // namespace chrovant
