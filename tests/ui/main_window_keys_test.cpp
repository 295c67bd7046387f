// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include "key_commands.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace chrovant::testing {
namespace {

// Checks that keys drive the whole main window: starting, stopping, laps, reset, modes, focus and
// closing. Most keys go through type, while tests that need a certain auto-repeat flag, scan code
// or text build the QKeyEvent themselves and send it to the widget with the focus. Time is moved
// on with tickAfterMs, and the effect is read back from captions, readout, lap memo and focus.
// Where a key opens a question, whenModalOpens has to be called first, since the box holds up the
// test until it is answered.
class MainWindowKeysTest : public WindowsFixture {};

TEST_F(MainWindowKeysTest, enterOnStartStartsAndStops)
{
    // Return acts on the button with the focus, so the rest means nothing unless that is Button1.
    ASSERT_EQ(focused(), mainButton("Button1"));
    type(Qt::Key_Return);
    EXPECT_EQ(mainButton("Button1")->text(), "Stop");
    EXPECT_FALSE(mainButton("Button3")->isEnabled());
    // 3,210 ms shows as 0 minutes, 3 seconds and 21 hundredths; the last millisecond digit is cut
    // and single digits are padded with a space.
    tickAfterMs(3'210);
    EXPECT_EQ(readout(), (QStringList{" 0", " 3", "21"}));
    type(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(mainButton("Button1")->text(), "Start");
    EXPECT_EQ(mainLabel("Label6")->text(), "13"); // the release only echoes
}

TEST_F(MainWindowKeysTest, letterCommandsActOnRelease)
{
    type(Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(mainButton("Button1")->text(), "Stop");
    // 65,432 ms is 1 minute, 5 seconds and 432 ms, which the lap line below keeps in full where
    // the readout has only hundredths.
    tickAfterMs(65'432);
    type(Qt::Key_L);
    EXPECT_TRUE(mainButton("Button2")->isVisible());
    type(Qt::Key_P);
    EXPECT_EQ(mainButton("Button1")->text(), "Start");
    // Cancel refuses only the clearing of the laps: the clock still goes back to zero and the
    // recorded lap stays in the memo.
    whenModalOpens<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); });
    type(Qt::Key_R);
    EXPECT_EQ(readout(), (QStringList{" 0", " 0", "00"}));
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 1 , 5 , 432\n");
}

TEST_F(MainWindowKeysTest, heldKeyRunsItsCommandOnce)
{
    QWidget *button = focused();
    // A held key arrives as press and release pairs marked as repeats, and only the last release
    // is unmarked. That one records the single lap; acting on the marked ones too would leave
    // three lines.
    for (const bool autoRepeat : {true, true, false}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), autoRepeat);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), autoRepeat);
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
    }
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n");
}

// An X server asked for detectable repeats sends a held key's repeats as
// presses that Qt does not mark; Enter still clicks once per hold.
TEST_F(MainWindowKeysTest, heldEnterClicksOnceWhateverMarksItsRepeats)
{
    QWidget *button = focused();
    for (const char *expected : {"Stop", "Start"}) {
        for (int press = 0; press < 3; ++press) {
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(button, &repeated);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        EXPECT_EQ(mainButton("Button1")->text(), expected);
    }
}

TEST_F(MainWindowKeysTest, shiftedDigitRowKeyStillSwitchesToTenths)
{
    // With Shift held the key arrives as Key_Exclam, not Key_1, so comparing with Key_1 would miss
    // it. This constructor also carries a native scan code, here 10.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0, QStringLiteral("!"));
    QApplication::sendEvent(focused(), &release);
    EXPECT_EQ(clockState.tenthsOnly, 1);
}

TEST_F(MainWindowKeysTest, arrowsMoveFocusSkippingHiddenAndDisabledButtons)
{
    // The buttons form a ring of Button1, Button2 and Button3. Right and Down go forward, Left and
    // Up go back, and both ends wrap round.
    type(Qt::Key_Right);
    EXPECT_EQ(focused(), mainButton("Button3")); // Lap表示 is hidden
    type(Qt::Key_Right);
    EXPECT_EQ(focused(), mainButton("Button1"));
    type(Qt::Key_Left);
    EXPECT_EQ(focused(), mainButton("Button3"));
    type(Qt::Key_Up);
    EXPECT_EQ(focused(), mainButton("Button1"));

    type(Qt::Key_Return); // running: Reset is disabled, the focus stays
    type(Qt::Key_L);      // and now Lap表示 shows
    type(Qt::Key_Down);
    EXPECT_EQ(focused(), mainButton("Button2"));
    type(Qt::Key_Down);
    EXPECT_EQ(focused(), mainButton("Button1"));
}

TEST_F(MainWindowKeysTest, arrowsSetThePresetInTimerMode)
{
    type(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(kTimerCaption.data(), kTimerCaption.size()));
    EXPECT_EQ(readout(), (QStringList{" 5", " 0", "00"}));
    type(Qt::Key_Up); // stopped: the first press moves the focus away
    type(Qt::Key_Up);
    // Of the two presses only one changed the preset: Up adds a minute, 5:00 to 6:00.
    EXPECT_EQ(readout(), (QStringList{" 6", " 0", "00"}));
    type(Qt::Key_Return);
    type(Qt::Key_Right); // counting: Reset is disabled, every press counts
    // Right adds five seconds, 6:00 to 6:05, even while the countdown runs.
    EXPECT_EQ(readout(), (QStringList{" 6", " 5", "00"}));
}

TEST_F(MainWindowKeysTest, modeSwitchAsksToClearLapsEitherWay)
{
    type(Qt::Key_L);
    whenModalOpens<QMessageBox>([](QMessageBox *box) {
        EXPECT_EQ(box->windowTitle(), "確認");
        EXPECT_EQ(box->text(), "ラップを消去します。\nよろしいですか。");
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
        box->button(QMessageBox::Cancel)->click();
    });
    // Cancel keeps the laps but does not hold back the switch, so the caption changes all the
    // same.
    type(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(kWatchCaption.data(), kWatchCaption.size()));
    EXPECT_EQ(readout(), (QStringList{"00", "00", "00"}));
    EXPECT_EQ(lapMemo()->toPlainText(), "0 , 0 , 0 , 0\n");

    whenModalOpens<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    // OK empties the memo, and with no laps left Button2 is hidden again.
    type(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Form1->windowTitle(), QString::fromUtf8(kCountUpCaption.data(), kCountUpCaption.size()));
    EXPECT_EQ(lapMemo()->toPlainText(), "");
    EXPECT_FALSE(mainButton("Button2")->isVisible());
}

TEST_F(MainWindowKeysTest, countdownEndTurnsBlueAndLeavesKeysInertOnReset)
{
    type(Qt::Key_T, Qt::ControlModifier);
    // Set after the switch to timer mode and before the start, so that the countdown runs for 5
    // seconds instead of 5 minutes.
    clockState.presetMinutes = 0;
    clockState.presetSeconds = 5;
    type(Qt::Key_Return);
    // One second is left of the five, and the window is already red.
    tickAfterMs(4'000);
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::red));
    // The waits add up: 4,000 and 1,500 ms make 5,500, half a second past the end.
    tickAfterMs(1'500);
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_FALSE(mainButton("Button1")->isEnabled());
    EXPECT_EQ(mainButton("Button1")->text(), "Start");
    EXPECT_EQ(focused(), mainButton("Button3"));

    type(Qt::Key_L);
    type(Qt::Key_Right); // nowhere to go: Start is disabled, Lap表示 hidden
    EXPECT_EQ(lapMemo()->toPlainText(), "");
    EXPECT_EQ(focused(), mainButton("Button3"));

    type(Qt::Key_Return); // Reset
    // The resting background is the application palette's ButtonText colour, so it is compared
    // with the palette and not with a fixed colour.
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_EQ(focused(), mainButton("Button1"));
}

TEST_F(MainWindowKeysTest, ctrlQClosesTheProgram)
{
    QKeyEvent releaseQ(QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
    QApplication::sendEvent(focused(), &releaseQ);
    EXPECT_FALSE(Form1->isVisible());
    // 81 is the code of the letter Q: the release is echoed as well as closing the window.
    EXPECT_EQ(mainLabel("Label6")->text(), "81");
}

} // namespace
} // namespace chrovant::testing
