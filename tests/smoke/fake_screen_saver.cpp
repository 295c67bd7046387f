// SPDX-License-Identifier: MIT
// A stand-in for the session's screen saver on a private bus: it hands out
// a new cookie for every Inhibit, a little late as a busy desktop would, and
// writes each call to its standard output, one line each, fields separated
// by tabs.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QTimer>

#include <cstdio>

namespace {

class FakeScreenSaver final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    uint Inhibit(const QString &application, const QString &reason, const QDBusMessage &call)
    {
        ++m_lastCookie;
        say(QStringLiteral("Inhibit\t%1\t%2\t%3").arg(application, reason).arg(m_lastCookie));
        call.setDelayedReply(true);
        QTimer::singleShot(kAnswerDelayMs, this,
                           [answer = call.createReply(m_lastCookie)] { QDBusConnection::sessionBus().send(answer); });
        return 0;
    }

    void UnInhibit(uint cookie) { say(QStringLiteral("UnInhibit\t%1").arg(cookie)); }

private:
    static constexpr int kAnswerDelayMs = 300;

    static void say(const QString &line)
    {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }

    uint m_lastCookie = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    FakeScreenSaver screenSaver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "fake_screen_saver: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_screen_saver.moc"
