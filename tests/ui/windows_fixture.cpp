// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include "forms.h"
#include "readout/readout_label.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace chrovant::testing {

// Gives each test fresh windows that run on the fixture's clock, and finds their widgets and sends
// them keys through the global form pointers. State and clock are set before the forms are
// created, and the test body starts only once the main window is active, so that keys have
// somewhere to go.
void WindowsFixture::SetUp()
{
    // This state is global and would otherwise carry one test's mode or count into the next.
    clockState = ClockState{};
    setClock(clock);
    createForms();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}

void WindowsFixture::TearDown()
{
    // setClock() keeps the clock's address, so the windows go while the fixture's clock member
    // still exists.
    destroyForms();
}

QPushButton *WindowsFixture::mainButton(const char *name)
{
    return Form1->findChild<QPushButton *>(QLatin1String(name));
}

QLabel *WindowsFixture::mainLabel(const char *name)
{
    return Form1->findChild<QLabel *>(QLatin1String(name));
}

readout::ReadoutLabel *WindowsFixture::readoutField(const char *name)
{
    return Form1->findChild<readout::ReadoutLabel *>(QLatin1String(name));
}

QPlainTextEdit *WindowsFixture::lapMemo()
{
    return Form2->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
}

QStringList WindowsFixture::readout()
{
    return {readoutField("Label5")->text(), readoutField("Label2")->text(), readoutField("Label1")->text()};
}

QWidget *WindowsFixture::focused()
{
    return QApplication::focusWidget();
}

// After a modal box the main window's activation arrives as an event.
static QWidget *focusAfterActivation()
{
    // A timeout is not reported here; the caller then gets null.
    [[maybe_unused]] const bool focused = QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1'000);
    return QApplication::focusWidget();
}

void WindowsFixture::minimise()
{
    Form1->showMinimized();
    [[maybe_unused]] const bool hidden = QTest::qWaitFor([] { return !Form1->windowHandle()->isExposed(); }, 1'000);
}

void WindowsFixture::type(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focusAfterActivation(), key, modifiers);
}

void WindowsFixture::tickAfterMs(double milliseconds)
{
    // The clock moves first, so the tick called by hand reads the new time without any real
    // waiting.
    clock.advanceMs(milliseconds);
    Form1->Timer1Timer();
}

void typeFileName(QFileDialog *dialog, const QString &name)
{
    // The dialog leaves a focused name field alone on selectFile(); the name
    // goes in at once, as pasted, since typing it opens completion popups
    // that race with accepting.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
}

void whenModalOpensImpl(const std::function<bool()> &ready, const std::function<void()> &answer)
{
    // Must be set up before the modal opens: its exec() holds up the caller, but its event loop
    // still fires this timer.
    auto *poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, answer, tries] {
        if (!ready() && ++*tries < 3'000) // 30 s, for slow sanitizer runs
            return;
        // The timer is retired before answer runs, since answer may spin an event loop in which
        // another timeout would answer twice.
        poll->deleteLater();
        poll->stop();
        // After the last try the window may still be absent, and answer would be handed a null
        // pointer.
        if (ready())
            answer();
    });
    poll->start(10);
}

} // namespace chrovant::testing
