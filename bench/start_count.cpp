// SPDX-License-Identifier: MIT
// A Qt plugin for bench/readout-cpu-wayland: headless compositors have no
// keyboard or pointer, so this starts Chrovant's count from inside the
// program as Enter on the Start button would, and sizes its window as a user would.
// Loaded through QT_QPA_GENERIC_PLUGINS=chrovant-start-count[:SIZE], where
// SIZE is "maximised" or WIDTHxHEIGHT. Once the count runs it prints
// "counting WIDTHxHEIGHT" on stderr, with the window's size, when the first
// field's text has changed.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class StartCount final : public QObject {
public:
    explicit StartCount(const QString &size) : m_size(size)
    {
        m_poll.setInterval(100);
        connect(&m_poll, &QTimer::timeout, this, &StartCount::step);
        m_poll.start();
    }

private:
    static QWidget *mainWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle().startsWith(QLatin1String("Chrovant Ver")) &&
                window->windowHandle() && window->windowHandle()->isExposed())
                return window;
        }
        return nullptr;
    }

    void step()
    {
        QWidget *window = mainWindow();
        if (!window)
            return;
        QObject *field = window->findChild<QObject *>(QStringLiteral("Label1"));
        if (!m_started) {
            m_started = true;
            resize(window);
            m_shown = field ? field->property("text").toString() : QString();
            // What Enter on the Start button does; a key sent to a window
            // that no keyboard activated would not reach the button.
            if (auto *start = window->findChild<QAbstractButton *>(QStringLiteral("Button1")))
                start->click();
            return;
        }
        if (field && field->property("text").toString() != m_shown) {
            std::fprintf(stderr, "counting %dx%d\n", window->width(), window->height());
            std::fflush(stderr);
            m_poll.stop();
        }
    }

    void resize(QWidget *window) const
    {
        static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
        const QRegularExpressionMatch match = pattern.match(m_size);
        if (m_size == QLatin1String("maximised"))
            window->showMaximized();
        else if (match.hasMatch())
            window->resize(match.captured(1).toInt(), match.captured(2).toInt());
    }

    QString m_size;
    QString m_shown;
    QTimer m_poll;
    bool m_started = false;
};

class StartCountPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "start_count.json")

public:
    QObject *create(const QString &, const QString &size) override { return new StartCount(size); }
};

} // namespace

#include "start_count.moc"
