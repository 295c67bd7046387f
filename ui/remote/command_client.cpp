// SPDX-License-Identifier: MIT
#include "command_client.h"

#include "command_process.h"
#include "protocol.h"
#include "running_programs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QThread>

#include <optional>
#include <variant>

namespace chrovant::remote {

namespace {

constexpr int kConnectTimeoutMs = 1000;
// The program answers before it carries the command out.
constexpr int kAnswerTimeoutMs = 5000;
// And hangs up once it has the confirmation.
constexpr int kHangUpTimeoutMs = 1000;
constexpr int kStartTimeoutMs = 20000;

struct Answer {
    int status;
    QString why;
};

// Why a program gave no answer: a program that reads none is gone without a
// word (a crash), one that hangs up is quitting.
enum class Silence { Unreachable, HungUp };

// Confirms an answer heard in time: from here on the command is the
// program's to carry out. Waiting for its hang-up puts a following command
// after this one.
void confirm(QLocalSocket &socket)
{
    socket.write(kConfirmation);
    socket.waitForBytesWritten(kHangUpTimeoutMs);
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(kHangUpTimeoutMs);
}

std::variant<Answer, Silence> ask(const QString &server, const Request &request)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return Silence::Unreachable;
    socket.write(QByteArray::fromStdString(requestLine(request)) + '\n');
    QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    if (!socket.canReadLine() && socket.state() != QLocalSocket::ConnectedState)
        return Silence::HungUp;
    // Unconfirmed, the request is dropped whenever the program reads it.
    if (!socket.canReadLine())
        return Answer{kRefused, QStringLiteral("プログラムが応答しません (the program did not answer)")};
    const QString line = QString::fromUtf8(socket.readLine().trimmed());
    const Answer answer{line.section(QLatin1Char(' '), 0, 0).toInt(), line.section(QLatin1Char(' '), 1)};
    if (answer.status == kDone)
        confirm(socket);
    return answer;
}

// The answer of the program used last that still runs; markers of programs
// gone without a word are cleared on the way.
std::optional<Answer> askRunningProgram(const QString &folder, const Request &request)
{
    for (const QString &id : runningProgramIds(folder)) {
        const QString server = serverName(folder, id);
        const std::variant<Answer, Silence> reply = ask(server, request);
        if (const auto *answer = std::get_if<Answer>(&reply))
            return *answer;
        if (std::get<Silence>(reply) == Silence::Unreachable) {
            QFile::remove(folder + QLatin1Char('/') + id);
            QLocalServer::removeServer(server);
        }
    }
    return std::nullopt;
}

// The program outlives the command, so it keeps none of the command's output:
// whoever reads that (a shell's pipe) would wait for it to end.
bool startProgram()
{
    QProcess program;
    program.setProgram(QCoreApplication::applicationFilePath());
    program.setStandardInputFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    return program.startDetached();
}

// One command at a time starts a program; one that comes meanwhile waits,
// then finds that program running and drives it.
std::optional<Answer> startProgramAndAsk(const QString &folder, const Request &request)
{
    QLockFile starting(folder + QStringLiteral(".lock"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (!starting.tryLock(int(deadline.remainingTime())))
        return std::nullopt;
    std::optional<Answer> answer = askRunningProgram(folder, request);
    if (answer)
        return answer;
    if (!startProgram())
        return Answer{kRefused, QStringLiteral("プログラムを起動できません (the program could not start)")};
    while (!answer && !deadline.hasExpired()) {
        QThread::msleep(100);
        answer = askRunningProgram(folder, request);
    }
    return answer;
}

} // namespace

int sendToRunningProgram(const Request &request, const QString &folder)
{
    if (folder.isEmpty()) {
        say(QStringLiteral("実行中のプログラムに届けられません (no private place to reach the program)"));
        return kRefused;
    }
    std::optional<Answer> answer = askRunningProgram(folder, request);
    if (!answer && request.command == Command::Quit)
        return kDone;
    if (!answer)
        answer = startProgramAndAsk(folder, request);
    if (!answer) {
        say(QStringLiteral("起動したプログラムに届きません (the started program did not answer)"));
        return kRefused;
    }
    if (!answer->why.isEmpty())
        say(answer->why);
    return answer->status;
}

} // namespace chrovant::remote
