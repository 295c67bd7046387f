// SPDX-License-Identifier: MIT
// Freedesktop systems: org.freedesktop.Application on the session bus. The
// name is asked for with replacement allowed both ways, so the program used
// last holds it; the bus daemon answers asynchronously and nothing waits.
#include "application_bus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>

namespace chrovant::remote {

namespace {

// Offers the program's commands on the session bus and claims the bus name for this instance.
// join() registers the object and then asks for the name; markUsed() asks again on later calls and
// does nothing until join() has succeeded. An ActivateAction call becomes a command line, which is
// parsed, checked for refusal and then performed. Its replies are sent by hand, so that the answer
// can go out before the command runs.
const QString kBusName = QStringLiteral("io.github.chrovant.chrovant");
const QString kObjectPath = QStringLiteral("/io/github/chrovant/chrovant");
const QString kRefusedError = QStringLiteral("io.github.chrovant.chrovant.Error.Refused");
const QString kWrongError = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// ActivateAction's parameter, a list of variants: nothing, or the timer's "M:SS".
std::optional<QString> presetText(const QVariantList &parameter)
{
    // An empty string stands for no parameter, nullopt for a wrong one; ActivateAction carries on
    // with the first and answers the second with an error.
    if (parameter.isEmpty())
        return QString();
    QVariant value = parameter.constFirst();
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // The type is tested, not converted: a number 3 is turned down rather than read as "3".
    if (parameter.size() > 1 || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool sessionHasBus()
{
    // Looks only at the environment and for the socket in the runtime directory, without opening a
    // connection.
    return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
           QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"));
}

class ApplicationInterface final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationInterface(const CommandTarget &target) : m_target(target) {}

public slots:
    // Slots are exported under their own names, so these spellings are the D-Bus method names and
    // must stay as they are.
    void Activate(const QVariantMap &) { m_target.activate(); }

    // The files named are ignored; the call does the same as Activate.
    void Open(const QStringList &, const QVariantMap &) { m_target.activate(); }

    // Qt supplies the trailing message itself. It is not among the caller's arguments, and the
    // replies below are built from it.
    void ActivateAction(const QString &action, const QVariantList &parameter, const QVariantMap &,
                        const QDBusMessage &message)
    {
        const std::optional<QString> preset = presetText(parameter);
        // "timer" with "3:00" gives the line "timer 3:00"; "start-stop" without a parameter stays
        // as it is.
        std::string line = action.toStdString();
        if (preset && !preset->isEmpty())
            line += ' ' + preset->toStdString();
        const std::optional<Request> request = preset ? parseRequestLine(line) : std::nullopt;
        if (!request) {
            QDBusConnection::sessionBus().send(message.createErrorReply(kWrongError, action));
            // Keeps Qt from sending a reply of its own when the slot returns, as this call has
            // been answered already.
            message.setDelayedReply(true);
            return;
        }
        // Asked before the success reply, as a call gets one answer and the reason could not
        // follow later.
        if (const std::optional<QString> why = m_target.refusal(*request)) {
            QDBusConnection::sessionBus().send(message.createErrorReply(kRefusedError, *why));
            message.setDelayedReply(true);
            return;
        }
        // Answered first: a question the command asks must not hold the caller.
        message.setDelayedReply(true);
        QDBusConnection::sessionBus().send(message.createReply());
        m_target.perform(*request);
    }

private:
    const CommandTarget m_target;
};

class DBusApplicationBus final : public ApplicationBus {
public:
    explicit DBusApplicationBus(const CommandTarget &target) : m_interface(target) {}

    ~DBusApplicationBus() override
    {
        // The bus connection outlives this object, so the path is released before m_interface is
        // destroyed.
        if (m_joined)
            QDBusConnection::sessionBus().unregisterObject(kObjectPath);
    }

    void join() override
    {
        // Where the session has no bus, Qt would start one (dbus-launch) for
        // what only a launcher or a script might ask.
        if (!sessionHasBus())
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.registerObject(kObjectPath, &m_interface, QDBusConnection::ExportAllSlots))
            return;
        m_joined = true;
        // Comes after the registration, so that a caller who reaches this program by name finds
        // the object in place. markUsed() also needs m_joined set.
        markUsed();
    }

    void markUsed() override
    {
        if (!m_joined)
            return;
        constexpr uint kAllowReplacement = 0x1;
        constexpr uint kReplaceExisting = 0x2;
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
        // As the flags do not forbid queueing, a program that loses the name waits in the bus's
        // queue and can get it back when the holder leaves.
        request << kBusName << (kAllowReplacement | kReplaceExisting);
        QDBusConnection::sessionBus().send(request);
    }

private:
    ApplicationInterface m_interface;
    bool m_joined = false;
};

} // namespace

std::unique_ptr<ApplicationBus> makeApplicationBus(const CommandTarget &target)
{
    return std::make_unique<DBusApplicationBus>(target);
}

} // namespace chrovant::remote

#include "application_bus_dbus.moc"
