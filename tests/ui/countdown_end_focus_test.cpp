// SPDX-License-Identifier: MIT
// A countdown's end takes the keys from the program's own lap window, never
// from another program: there Reset only waits with the focus for the user.
// Another program taking the focus is what the window system tells Qt.
#include "windows_fixture.h"

#include <QPushButton>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace chrovant::testing {
namespace {

// Qt's platform interface is the only way to tell Qt that another program
// took the focus; it renamed the call in 6.7, and the test takes either.
template <typename Platform = QWindowSystemInterface> void anotherProgramTakesTheFocus()
{
    if constexpr (requires { Platform::handleFocusWindowChanged(nullptr); })
        Platform::handleFocusWindowChanged(nullptr);
    else
        Platform::handleWindowActivated(nullptr);
    Platform::flushWindowSystemEvents();
}

class CountdownEndFocusTest : public WindowsFixture {
protected:
    void endCountdown()
    {
        tickAfterMs(5 * 60'000 + 1);
        QApplication::processEvents();
        ASSERT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::blue));
        EXPECT_EQ(Form1->focusWidget(), mainButton("Button3"));
    }
};

TEST_F(CountdownEndFocusTest, anotherProgramKeepsTheFocus)
{
    type(Qt::Key_T, Qt::ControlModifier);
    type(Qt::Key_Return);
    anotherProgramTakesTheFocus();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    endCountdown();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

TEST_F(CountdownEndFocusTest, theLapWindowHandsTheKeysToTheMainWindow)
{
    type(Qt::Key_T, Qt::ControlModifier);
    type(Qt::Key_Return);
    Form2->show();
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    endCountdown();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
}

} // namespace
} // namespace chrovant::testing
