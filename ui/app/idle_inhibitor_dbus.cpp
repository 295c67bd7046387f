// SPDX-License-Identifier: MIT
// Freedesktop systems: the session's screen saver keeps the screen on for a
// cookie it hands out, or, inside a sandbox, the desktop portal for a
// request it opens. Calls go out without waiting; a count that stops before
// the answer comes lets the screen go as soon as it comes.
#include "idle_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QVariant>

#include <optional>

namespace chrovant::app {

namespace {

QString applicationName()
{
    return QStringLiteral("Chrovant");
}

QString reason()
{
    return QStringLiteral("時間を表示中");
}

// How one service is asked to keep the screen on, and told that it may let
// it go, given what it answered.
struct Protocol {
    QDBusMessage (*hold)();
    QDBusMessage (*release)(const QVariant &answer);
};

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");

const Protocol kScreenSaver{
    [] {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                           QStringLiteral("Inhibit"));
        call << applicationName() << reason();
        return call;
    },
    [](const QVariant &cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                           QStringLiteral("UnInhibit"));
        call << cookie;
        return call;
    },
};

// The portal names the application itself, from the sandbox.
const Protocol kPortal{
    [] {
        constexpr uint kIdle = 8;
        QDBusMessage call =
            QDBusMessage::createMethodCall(kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                           QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        call << QString() << kIdle << QVariantMap{{QStringLiteral("reason"), reason()}};
        return call;
    },
    [](const QVariant &request) {
        return QDBusMessage::createMethodCall(kPortalService, request.value<QDBusObjectPath>().path(),
                                              QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Close"));
    },
};

bool sandboxed()
{
    return QFileInfo::exists(QStringLiteral("/.flatpak-info"));
}

void warnOnce(const QString &why)
{
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    qWarning("chrovant: the screen may blank while the time runs: %s", qPrintable(why));
}

class DBusIdleInhibitor final : public IdleInhibitor {
public:
    DBusIdleInhibitor() : m_protocol(sandboxed() ? kPortal : kScreenSaver) {}
    DBusIdleInhibitor(const DBusIdleInhibitor &) = delete;
    DBusIdleInhibitor &operator=(const DBusIdleInhibitor &) = delete;

    // An answer still to come is dropped with this object: a screen saver
    // lets go of what a program held when the program leaves the bus.
    ~DBusIdleInhibitor() override { release(); }

    void setInhibited(bool inhibited) override
    {
        m_wanted = inhibited;
        if (!inhibited)
            release();
        else if (!m_held && !m_answerDue)
            hold();
    }

private:
    void hold()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            warnOnce(bus.lastError().message());
            return;
        }
        m_answerDue = true;
        auto *answerDue = new QDBusPendingCallWatcher(bus.asyncCall(m_protocol.hold()), &m_context);
        QObject::connect(answerDue, &QDBusPendingCallWatcher::finished, &m_context,
                         [this](QDBusPendingCallWatcher *call) {
                             call->deleteLater();
                             m_answerDue = false;
                             const QDBusMessage answer = call->reply();
                             if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
                                 warnOnce(answer.errorMessage());
                                 return;
                             }
                             m_held = answer.arguments().constFirst();
                             if (!m_wanted)
                                 release();
                         });
    }

    void release()
    {
        if (!m_held)
            return;
        QDBusConnection::sessionBus().send(m_protocol.release(*m_held));
        m_held.reset();
    }

    const Protocol m_protocol;
    bool m_wanted = false;
    // What the service answered to the hold it keeps.
    std::optional<QVariant> m_held;
    bool m_answerDue = false;
    // Answers are taken only while this object lives.
    QObject m_context;
};

} // namespace

std::unique_ptr<IdleInhibitor> makeIdleInhibitor()
{
    return std::make_unique<DBusIdleInhibitor>();
}

} // namespace chrovant::app
