// SPDX-License-Identifier: MIT
// The running program's local server: it takes one request per client,
// answers whether the program's state refuses it, and has it carried out
// once the client confirms it heard the answer, so a question box the
// command opens never keeps the client waiting. A client that sends
// garbage, too much or nothing is dropped.
#pragma once

#include "remote_command.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace chrovant::remote {

struct CommandTarget {
    // Why the program turns the request away, or nothing.
    std::function<std::optional<QString>(const Request &)> refusal;
    std::function<void(const Request &)> perform;
    // Brings the main window to the user.
    std::function<void()> activate;
};

class CommandServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandServer)

public:
    CommandServer(CommandTarget target, QObject *parent);
    // The marker goes with the server.
    ~CommandServer() override;

    // In the folder where the user's programs are found
    // (runningProgramsFolder()); where the user has none, nothing listens,
    // and the program runs as it would without.
    void listen(const QString &folder);
    // Makes this program the one commands go to.
    void markUsed();

private:
    void serve(QLocalSocket *client);
    void readRequest(QLocalSocket *client);
    void readConfirmation(QLocalSocket *client, const Request &request);
    void stopListening();

    CommandTarget m_target;
    QLocalServer *m_server = nullptr;
    QString m_marker;
    int m_clients = 0;
};

} // namespace chrovant::remote
