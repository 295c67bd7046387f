// SPDX-License-Identifier: MIT
// Without Qt's network module there is no local server: the program runs as
// it always has, and a command says that it cannot reach it.
#include "command_client.h"
#include "command_server.h"
#include "protocol.h"

#include <cstdio>

namespace chrovant::remote {

int sendToRunningProgram(const Request &)
{
    std::fputs("chrovant: この版ではコマンドを使えません (commands are not available in this build)\n", stderr);
    return kRefused;
}

CommandServer::CommandServer(CommandTarget target, QObject *parent) : QObject(parent), m_target(std::move(target)) {}

CommandServer::~CommandServer() = default;

void CommandServer::listen() {}

void CommandServer::markUsed() {}

} // namespace chrovant::remote
