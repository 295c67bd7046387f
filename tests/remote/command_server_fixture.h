// SPDX-License-Identifier: MIT
// A program's local server in a folder of the test's own, and clients that
// talk to it from their own threads.
#pragma once

#include "remote/command_server.h"
#include "remote/running_programs.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace chrovant::remote {

// A program's server with a target that refuses a reset and keeps what it did.
struct Program {
    std::vector<Request> performed;
    CommandServer server{CommandTarget{[](const Request &request) -> std::optional<QString> {
                                           if (request.command == Command::Reset)
                                               return QStringLiteral("counting");
                                           return std::nullopt;
                                       },
                                       [this](const Request &request) { performed.push_back(request); }, [] {}},
                         nullptr};
};

class CommandServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "command_server_test";
        static char *argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Where this test's programs are found.
    QString folder() const { return m_folder.path(); }

    // Runs a client's blocking work on its own thread while this one serves.
    template <typename Work> auto asClient(Work work)
    {
        std::atomic<bool> done = false;
        decltype(work()) result{};
        std::thread client([&] {
            result = work();
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
        QCoreApplication::processEvents();
        return result;
    }

    // What the server answers to raw bytes, or "" where it hangs up.
    QByteArray exchange(const QByteArray &bytes)
    {
        const QString server = serverName(folder(), runningProgramIds(folder()).constFirst());
        return asClient([&] {
            QLocalSocket socket;
            socket.connectToServer(server);
            if (!socket.waitForConnected(1000))
                return QByteArray("no connection");
            socket.write(bytes);
            socket.waitForBytesWritten(1000);
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState)
                socket.waitForReadyRead(5000);
            return socket.readAll();
        });
    }

    QTemporaryDir m_folder;
};

} // namespace chrovant::remote
