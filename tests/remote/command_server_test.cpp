// SPDX-License-Identifier: MIT
#include "remote/command_client.h"
#include "remote/command_server.h"
#include "remote/protocol.h"
#include "remote/running_programs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace chrovant::remote {
namespace {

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

    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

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
        const QString folder = runningProgramsFolder();
        const QString server = serverName(folder, runningProgramIds(folder).constFirst());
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

    QTemporaryDir m_runtime;
};

TEST_F(CommandServerTest, answersBeforeCarryingOutAndSaysWhyItRefuses)
{
    Program program;
    program.server.listen();
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Timer, Preset{3, 0}}); }), kDone);
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Reset, std::nullopt}); }), kRefused);
    EXPECT_EQ(exchange("reset\n"), "1 counting\n");
    EXPECT_EQ(program.performed, (std::vector<Request>{{Command::Timer, Preset{3, 0}}}));
}

TEST_F(CommandServerTest, dropsGarbageTooMuchAndSilenceAndGoesOnServing)
{
    Program program;
    program.server.listen();
    EXPECT_EQ(exchange("\xff\xfe\x01garbage\n"),
              "2 " + QStringLiteral("不明なコマンドです (unknown command)").toUtf8() + '\n');
    EXPECT_EQ(exchange(QByteArray(100000, 'l')), "");
    EXPECT_EQ(exchange("lap"), ""); // no line break, ever: dropped at the timeout
    EXPECT_EQ(exchange("timer 3:00\nlap\n"), "0\n");
    EXPECT_EQ(program.performed, (std::vector<Request>{{Command::Timer, Preset{3, 0}}}));
}

TEST_F(CommandServerTest, commandsGoToTheProgramUsedLast)
{
    Program first;
    Program second;
    // Markers order by their times, to the millisecond.
    const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    first.server.listen();
    later();
    second.server.listen();
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Lap, std::nullopt}); }), kDone);
    later();
    first.server.markUsed();
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Tenths, std::nullopt}); }), kDone);
    EXPECT_EQ(first.performed, (std::vector<Request>{{Command::Tenths, std::nullopt}}));
    EXPECT_EQ(second.performed, (std::vector<Request>{{Command::Lap, std::nullopt}}));
}

TEST_F(CommandServerTest, aProgramGoneWithoutAWordIsPassedOverAndForgotten)
{
    Program running;
    running.server.listen();
    const QString folder = runningProgramsFolder();
    QFile crashed(folder + QStringLiteral("/0123456789abcdef0123456789abcdef"));
    // Used last, so tried first.
    ASSERT_TRUE(crashed.open(QIODevice::WriteOnly));
    crashed.setFileTime(QDateTime::currentDateTimeUtc().addSecs(1), QFileDevice::FileModificationTime);
    crashed.close();
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Lap, std::nullopt}); }), kDone);
    EXPECT_EQ(running.performed.size(), 1u);
    EXPECT_FALSE(crashed.exists());
}

TEST_F(CommandServerTest, quitWithNoProgramRunningStartsNone)
{
    EXPECT_EQ(asClient([] { return sendToRunningProgram({Command::Quit, std::nullopt}); }), kDone);
    EXPECT_TRUE(runningProgramIds(runningProgramsFolder()).isEmpty());
}

// Another user on the same machine, even one who knows where the program
// listens, can neither find nor reach it.
TEST_F(CommandServerTest, anotherUserCannotReachTheProgram)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    Program program;
    program.server.listen();
    const QString folder = runningProgramsFolder();
    const QByteArray server = QFile::encodeName(serverName(folder, runningProgramIds(folder).constFirst()));
    const pid_t other = fork();
    if (other == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(3);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, server.constData(), sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool reached = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        const bool listed = opendir(QFile::encodeName(folder).constData()) != nullptr;
        _exit(reached || listed ? 1 : 0);
    }
    int status = -1;
    asClient([&] { return waitpid(other, &status, 0); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(program.performed.empty());
}

} // namespace
} // namespace chrovant::remote
