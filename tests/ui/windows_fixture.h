// SPDX-License-Identifier: MIT
// The program's three windows, made afresh for each test as the program makes
// them, with a clock the test sets.
#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "settable_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <functional>
#include <ostream>

class QFileDialog;
class QLabel;
namespace chrovant::readout {
class ReadoutLabel;
}
class QPlainTextEdit;
class QPushButton;

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace chrovant::testing {

class WindowsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] static QPushButton *mainButton(const char *name);
    [[nodiscard]] static QLabel *mainLabel(const char *name);
    [[nodiscard]] static readout::ReadoutLabel *readoutField(const char *name);
    [[nodiscard]] static QPlainTextEdit *lapMemo();
    // Left, middle and right readout fields.
    [[nodiscard]] static QStringList readout();
    [[nodiscard]] static QWidget *focused();

    // The main window minimised, once the window system has taken it: a
    // restore asked for before would be undone by a window manager.
    static void minimise();
    // A key pressed and released on the focused widget, as a person types it.
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tickAfterMs(double milliseconds);

    SettableClock clock;
};

// Enters a name into an open file dialog's name field, as the user does.
void typeFileName(QFileDialog *dialog, const QString &name);

void whenModalOpensImpl(const std::function<bool()> &ready, const std::function<void()> &answer);

// Runs answer on the next modal window of type Modal once it is open, from
// within its own event loop.
template <typename Modal> void whenModalOpens(std::function<void(Modal *)> answer)
{
    whenModalOpensImpl([] { return qobject_cast<Modal *>(QApplication::activeModalWidget()) != nullptr; },
                       [answer] { answer(qobject_cast<Modal *>(QApplication::activeModalWidget())); });
}

} // namespace chrovant::testing
