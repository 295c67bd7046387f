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
#include <QProcess>
#include <QThread>

#include <optional>

namespace chrovant::remote {

namespace {

constexpr int kConnectTimeoutMs = 1000;
// The program answers before it carries the command out.
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kStartTimeoutMs = 20000;

struct Answer {
    int status;
    QString why;
};

std::optional<Answer> ask(const QString &server, const Request &request)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return std::nullopt;
    socket.write(QByteArray::fromStdString(requestLine(request)) + '\n');
    QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    if (!socket.canReadLine())
        return Answer{kRefused, QStringLiteral("プログラムが応答しません (the program did not answer)")};
    const QString line = QString::fromUtf8(socket.readLine().trimmed());
    return Answer{line.section(QLatin1Char(' '), 0, 0).toInt(), line.section(QLatin1Char(' '), 1)};
}

// The answer of the program used last that still runs; markers of programs
// gone without a word (a crash) are cleared on the way.
std::optional<Answer> askRunningProgram(const QString &folder, const Request &request)
{
    for (const QString &id : runningProgramIds(folder)) {
        const QString server = serverName(folder, id);
        if (std::optional<Answer> answer = ask(server, request))
            return answer;
        QFile::remove(folder + QLatin1Char('/') + id);
        QLocalServer::removeServer(server);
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
    if (!answer) {
        if (!startProgram()) {
            say(QStringLiteral("プログラムを起動できません (the program could not start)"));
            return kRefused;
        }
        const QDeadlineTimer deadline(kStartTimeoutMs);
        while (!answer && !deadline.hasExpired()) {
            QThread::msleep(100);
            answer = askRunningProgram(folder, request);
        }
    }
    if (!answer) {
        say(QStringLiteral("起動したプログラムに届きません (the started program did not answer)"));
        return kRefused;
    }
    if (!answer->why.isEmpty())
        say(answer->why);
    return answer->status;
}

} // namespace chrovant::remote
