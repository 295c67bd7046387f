// SPDX-License-Identifier: MIT
// Tab moves the focus along the lap and usage windows' tab orders.
#include "windows_fixture.h"

#include "Unit3.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace chrovant::testing {
namespace {

// Sends Tab and Shift+Tab to the fixture's lap and usage windows and compares the focused widget
// with children found by object name. Each test first waits for its window to become active, since
// Qt's application-wide focus widget follows the active window.
class TabFocusTest : public WindowsFixture {};

TEST_F(TabFocusTest, tabLeavesTheLapListForItsButtonsAndEnterStillBreaksTheLine)
{
    Form2->show();
    Form2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    QPlainTextEdit *memo = lapMemo();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    // A Tab taken as text would show up as a character after the "a" and the line break, so the
    // next check covers both keys.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->toPlainText(), "a\n");
    EXPECT_EQ(focused(), Form2->findChild<QPushButton *>("Button1")); // 閉じる
    type(Qt::Key_Tab);
    EXPECT_EQ(focused(), Form2->findChild<QPushButton *>("Button2")); // 保存
    // From Button2 the first step back reaches Button1, the second the memo.
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), memo);
}

TEST_F(TabFocusTest, usageWindowOpensOnItsTabsAndTabGoesRoundThePage)
{
    Form1->findChild<QAction *>("N1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    auto *pages = Form3->findChild<QTabWidget *>("PageControl1");
    // QTabWidget passes its focus to its tab bar, so the bar is the widget to compare with.
    QWidget *tabs = pages->findChild<QTabBar *>();
    EXPECT_EQ(focused(), tabs);
    type(Qt::Key_Tab);
    EXPECT_EQ(focused(), Form3->findChild<QPlainTextEdit *>("Memo4"));
    type(Qt::Key_Tab);
    EXPECT_EQ(focused(), tabs);
}

} // namespace
} // namespace chrovant::testing
