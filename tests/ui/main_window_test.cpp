// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include "Unit3.h"
#include "readout/readout_label.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace chrovant::testing {
namespace {

// Sends keys, clicks and a context menu event to the main window and checks what follows in the
// lap list, the other windows, the focus, the drawn pixels and the accessible names. The tests
// reach the windows through the globals Form1, Form2 and Form3 and the fixture's helpers, and run
// or wait on Qt's event loop where an effect may arrive late.
class MainWindowTest : public WindowsFixture {};

TEST_F(MainWindowTest, firstShowEmptiesTheLapListButARestoreDoesNot)
{
    EXPECT_EQ(lapMemo()->toPlainText(), "");
    type(Qt::Key_L);
    minimise();
    Form1->showNormal();
    QApplication::processEvents();
    // The lap was recorded before the window was minimised, so a restore that cleared the list
    // would leave this empty.
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n");
}

TEST_F(MainWindowTest, rightClickOnADigitOpensTheContextMenu)
{
    QWidget *digits = readoutField("Label2");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), digits->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(digits, &event);
    // Found only if sendEvent() returns with the popup still up; a handler that blocked until the
    // menu closed would leave nothing here.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().first()->text(), "使い方の表示");
    EXPECT_EQ(menu->actions().at(1)->text(), "全画面表示");
    EXPECT_EQ(menu->actions().last()->text(), "常に手前に表示");
    EXPECT_TRUE(menu->actions().last()->isCheckable());

    menu->actions().first()->trigger();
    // trigger() fires an action without closing the popup. The menu's actions are used again
    // below, so it must outlive close().
    menu->close();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->findChild<QTabWidget *>("PageControl1")->currentWidget()->objectName(), "TabSheet4");

    menu->actions().at(1)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->isFullScreen(); }));
}

TEST_F(MainWindowTest, lapButtonShowsTheLapWindowAndKeepsKeysOnStart)
{
    type(Qt::Key_L); // recorded while the lap window is hidden
    mainButton("Button2")->click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n");
    EXPECT_EQ(focused(), mainButton("Button1"));
    type(Qt::Key_L);
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n0 , 0 , 0 , 0\n");
}

TEST_F(MainWindowTest, closingTheLapWindowKeepsItsText)
{
    type(Qt::Key_L);
    mainButton("Button2")->click();
    lapMemo()->appendPlainText(QStringLiteral("メモ"));
    Form2->findChild<QPushButton *>("Button1")->click(); // 閉じる
    EXPECT_FALSE(Form2->isVisible());
    mainButton("Button2")->click();
    // appendPlainText() starts a new paragraph after the lap's own line break, hence the empty
    // line.
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n\nメモ");
}

TEST_F(MainWindowTest, closingTheMainWindowEndsTheProgramWithOthersOpen)
{
    mainButton("Button2")->setVisible(true);
    mainButton("Button2")->click();
    Form1->findChild<QAction *>("N1")->trigger();
    // Queued so that the close happens inside exec(). It is due long before the five-second timer,
    // so exit code 0 means that closing Form1 ended the loop with the lap window still open.
    QTimer::singleShot(0, [] { Form1->close(); });
    QTimer::singleShot(5'000, [] { QApplication::exit(1); }); // the loop never ended
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(MainWindowTest, disabledButtonLooksDisabled)
{
    QPushButton *reset = mainButton("Button3");
    // Grabbed before the key press, as the reference for the enabled look.
    const QImage enabled = reset->grab().toImage();
    type(Qt::Key_Return); // the count runs, Reset is disabled
    ASSERT_FALSE(reset->isEnabled());
    EXPECT_TRUE(reset->grab().toImage() != enabled) << "pixel for pixel the enabled button";
}

// White, the digits' colour, just outside the focused button, and nowhere
// around the others.
TEST_F(MainWindowTest, focusMarkSurroundsTheFocusedButton)
{
    // Samples one pixel, two to the left of the button at half its height. geometry() is relative
    // to the button's parent and pixelColor() counts device pixels, so this needs a parent that
    // shares Form1's origin and a scale factor of 1.
    const auto markedLeftOf = [](const char *button) {
        const QRect at = mainButton(button)->geometry();
        return Form1->grab().toImage().pixelColor(at.left() - 2, at.center().y()) == Qt::white;
    };
    EXPECT_TRUE(markedLeftOf("Button1"));
    EXPECT_FALSE(markedLeftOf("Button3"));
    type(Qt::Key_Right);
    EXPECT_FALSE(markedLeftOf("Button1"));
    EXPECT_TRUE(markedLeftOf("Button3"));
}

TEST_F(MainWindowTest, timerKeepsRunningWhenTheIntervalChanges)
{
    type(Qt::Key_Return);
    type(Qt::Key_1);
    auto *timer = Form1->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

// A screen reader reads the fields and colons left to right as static text,
// without the blank that pads a single digit, as the count stands then.
TEST_F(MainWindowTest, screenReaderReadsTheReadoutAsItStands)
{
    const auto spoken = [] {
        QStringList names;
        // Order on screen, which is not the order of the label numbers.
        for (const char *field : {"Label5", "Label4", "Label2", "Label3", "Label1"}) {
            QAccessibleInterface *described = QAccessible::queryAccessibleInterface(readoutField(field));
            EXPECT_EQ(described->role(), QAccessible::StaticText) << field;
            names << described->text(QAccessible::Name);
        }
        return names;
    };
    type(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(spoken(), (QStringList{"5", ":", "0", ":", "00"}));
    type(Qt::Key_Return);
    // 5 min less 1.5 s is 298.5 s, which reads 4 : 58 : 50.
    tickAfterMs(1500);
    EXPECT_EQ(spoken(), (QStringList{"4", ":", "58", ":", "50"}));
}

} // namespace
} // namespace chrovant::testing
