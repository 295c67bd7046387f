// SPDX-License-Identifier: MIT
#include "command_server.h"

#include "protocol.h"
#include "running_programs.h"

#include <QDateTime>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTimer>

namespace chrovant::remote {

namespace {

// Opens a local server under a random id, advertises it with a marker file named by the same id,
// and takes a client through serve(), readRequest() and readConfirmation() as socket signals
// arrive. takeLine() feeds both reading steps; m_target is asked for a refusal in the first and
// told to perform in the second. m_marker is empty while commands are not to find this program:
// before listen() succeeds and after stopListening().
QString randomId()
{
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    return QString::number(bits[0], 16).rightJustified(16, QLatin1Char('0')) +
           QString::number(bits[1], 16).rightJustified(16, QLatin1Char('0'));
}

void drop(QLocalSocket *client)
{
    // abort() closes at once and throws away unsent bytes, unlike disconnectFromServer() in
    // reply(), which lets the answer out first.
    client->abort();
    client->deleteLater();
}

void answer(QLocalSocket *client, int status, const QString &why = {})
{
    // Status 1 with the reason "busy" becomes "1 busy" and a newline; status 0 without a reason is
    // the digit alone and a newline.
    QByteArray line = QByteArray::number(status);
    if (!why.isEmpty())
        line += ' ' + why.toUtf8();
    client->write(line + '\n');
    client->flush();
}

void reply(QLocalSocket *client, int status, const QString &why = {})
{
    answer(client, status, why);
    client->disconnectFromServer();
}

// The client's next whole line, once it has come; a client that sends more
// than any line holds is dropped.
std::optional<QByteArray> takeLine(QLocalSocket *client)
{
    if (!client->canReadLine()) {
        if (client->bytesAvailable() > kMaxRequestBytes)
            drop(client);
        return std::nullopt;
    }
    // The handler that called has its line now; left connected, readRequest() would run again on
    // the confirmation.
    QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
    // The limit leaves room for 64 bytes and the newline. A longer line comes back cut, without
    // its newline, and is dropped below.
    const QByteArray line = client->readLine(kMaxRequestBytes + 1);
    if (!line.endsWith('\n')) {
        drop(client);
        return std::nullopt;
    }
    return line;
}

} // namespace

CommandServer::CommandServer(CommandTarget target, QObject *parent) : QObject(parent), m_target(std::move(target)) {}

CommandServer::~CommandServer()
{
    if (!m_marker.isEmpty())
        QFile::remove(m_marker);
}

void CommandServer::listen(const QString &folder)
{
    if (folder.isEmpty() || m_server)
        return;
    const QString id = randomId();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName(folder, id))) {
        // m_server stays set after a failure, so a later listen() returns at once, and m_marker
        // stays empty, so markUsed() does nothing.
        qWarning("chrovant: commands cannot reach this program: %s", qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection())
            serve(client);
    });
    // Set only once the server listens: a client that finds a marker but cannot reach its server
    // deletes the marker.
    m_marker = folder + QLatin1Char('/') + id;
    markUsed();
}

void CommandServer::markUsed()
{
    if (m_marker.isEmpty())
        return;
    QFile marker(m_marker);
    // Append creates a missing marker and keeps an existing one. The time is set explicitly
    // because nothing is written, and runningProgramIds() sorts by it.
    if (marker.open(QIODevice::WriteOnly | QIODevice::Append))
        marker.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

void CommandServer::serve(QLocalSocket *client)
{
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QObject::destroyed, this, [this] { --m_clients; });
    ++m_clients;
    // This client is already counted, so with kMaxClients at 8 the ninth is refused. A place is
    // freed when the socket object is destroyed, a little after the hang-up.
    if (m_clients > kMaxClients) {
        reply(client, kRefused, QStringLiteral("ほかのコマンドを処理中です (busy with other commands)"));
        return;
    }
    // Nothing, or a line that never ends, in time: dropped.
    QTimer::singleShot(kRequestTimeoutMs, client, [client] { drop(client); });
    connect(client, &QLocalSocket::readyRead, this, [this, client] { readRequest(client); });
}

void CommandServer::readRequest(QLocalSocket *client)
{
    const std::optional<QByteArray> line = takeLine(client);
    if (!line)
        return;
    const std::optional<Request> request = parseRequestLine(line->chopped(1).toStdString());
    if (!request) {
        reply(client, kWrongRequest, QStringLiteral("不明なコマンドです (unknown command)"));
        return;
    }
    if (const std::optional<QString> refused = m_target.refusal(*request)) {
        reply(client, kRefused, *refused);
        return;
    }
    answer(client, kDone);
    connect(client, &QLocalSocket::readyRead, this,
            [this, client, request = *request] { readConfirmation(client, request); });
    // The confirmation may already lie in the buffer, and then readyRead need not come again for
    // it.
    readConfirmation(client, *request);
}

void CommandServer::readConfirmation(QLocalSocket *client, const Request &request)
{
    const std::optional<QByteArray> line = takeLine(client);
    if (!line)
        return;
    if (*line != kConfirmation) {
        drop(client);
        return;
    }
    // Hung up before perform(), because the client waits for this and the command may take long.
    client->disconnectFromServer();
    markUsed();
    if (request.command == Command::Quit)
        stopListening();
    m_target.perform(request);
}

// A program told to quit takes no more commands: one that comes now starts
// a new program rather than wait on this one. Clients not yet answered are
// hung up on, and go on to find another.
void CommandServer::stopListening()
{
    m_server->close();
    for (QLocalSocket *client : m_server->findChildren<QLocalSocket *>()) {
        // The client that asked to quit is already disconnecting, so it is passed over and its
        // hang-up is not cut short.
        if (client->state() == QLocalSocket::ConnectedState)
            drop(client);
    }
    QFile::remove(m_marker);
    // Cleared so that neither markUsed() nor the destructor touches the marker again; markUsed()
    // would otherwise create it anew.
    m_marker.clear();
}

} // namespace chrovant::remote
