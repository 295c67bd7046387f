// SPDX-License-Identifier: MIT
// Timer1 wakes the program only for what someone can see: not while the main
// window is minimised, except to end a countdown on time, and in watch mode
// once a second; keys and the first frame after a restore still see the
// present.
#include "windows_fixture.h"

#include "app/wall_clock_watch.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace chrovant::testing {
namespace {

class UnseenTicksTest : public WindowsFixture {
protected:
    static QTimer *timer1() { return Form1->findChild<QTimer *>(QStringLiteral("Timer1")); }

    // As the user brings it back: shown and active again. A window system
    // that activates a restored window only on its own time (Windows) has
    // the keys otherwise nowhere.
    static void restore()
    {
        Form1->showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
};

TEST_F(UnseenTicksTest, countUpSleepsWhileMinimisedAndShowsThePresentOnRestore)
{
    type(Qt::Key_Return);
    ASSERT_TRUE(timer1()->isActive());
    minimise();
    EXPECT_FALSE(timer1()->isActive());

    clock.advanceMs(65'432);
    restore();
    EXPECT_EQ(readout(), (QStringList{" 1", " 5", "43"}));
    EXPECT_TRUE(timer1()->isActive());
    EXPECT_FALSE(timer1()->isSingleShot());
    EXPECT_EQ(timer1()->interval(), 10);
}

TEST_F(UnseenTicksTest, countdownEndsOnTimeWhileMinimised)
{
    type(Qt::Key_T, Qt::ControlModifier);
    type(Qt::Key_Return);
    clock.advanceMs(5 * 60'000 - 50); // 50 ms left
    Form1->showMinimized();
    EXPECT_TRUE(timer1()->isSingleShot());
    EXPECT_EQ(timer1()->interval(), 51);

    clock.advanceMs(51);
    EXPECT_TRUE(QTest::qWaitFor([] { return mainButton("Button1")->text() == "Start"; }, 5'000));
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::blue));
    EXPECT_FALSE(mainButton("Button1")->isEnabled());
    EXPECT_EQ(readout(), (QStringList{" 0", " 0", "00"}));
    EXPECT_FALSE(timer1()->isActive());
}

TEST_F(UnseenTicksTest, watchWakesOnTheSecondAndALapSeesThePresent)
{
    type(Qt::Key_N, Qt::ControlModifier);
    type(Qt::Key_Return);
    clock.set(46'000.0 + seconds(9 * 3600 + 5 * 60 + 3.25));
    Form1->Timer1Timer();
    EXPECT_TRUE(timer1()->isSingleShot());
    EXPECT_EQ(timer1()->interval(), 750);

    clock.advanceMs(500);
    type(Qt::Key_L);
    EXPECT_EQ(lapMemo()->toPlainText(), "9 , 5 , 3 , 750\n");
    Form1->showMinimized();
    EXPECT_FALSE(timer1()->isActive());
}

// The wall clock jumps, as after a sleep of the machine or a clock set, and
// the system says so: Qt's timers did not see it, the program does at once.
TEST_F(UnseenTicksTest, wallClockJumpEndsAMinimisedCountdownAndMovesTheWatchAtOnce)
{
    auto *wallClock = Form1->findChild<app::WallClockWatch *>();
    ASSERT_NE(wallClock, nullptr);

    type(Qt::Key_T, Qt::ControlModifier);
    type(Qt::Key_Return);
    clock.advanceMs(4 * 60'000);
    minimise();
    ASSERT_TRUE(timer1()->isActive());
    clock.advanceMs(30 * 60'000);
    emit wallClock->jumped();
    EXPECT_EQ(mainButton("Button1")->text(), "Start");
    EXPECT_EQ(Form1->palette().color(QPalette::Window), QColor(Qt::blue));

    restore();
    type(Qt::Key_Return); // Reset
    type(Qt::Key_N, Qt::ControlModifier);
    type(Qt::Key_Return);
    clock.set(46'000.0 + seconds(9 * 3600 + 5 * 60 + 3.25));
    Form1->Timer1Timer();
    clock.set(46'000.0 + seconds(10 * 3600 + 0.5));
    emit wallClock->jumped();
    EXPECT_EQ(readout(), (QStringList{"10", " 0", " 0"}));
    EXPECT_EQ(timer1()->interval(), 500);
}

// Started or resumed by a click or S, the watch shows the present in its
// first tick, not at its next second.
TEST_F(UnseenTicksTest, watchShowsThePresentAsSoonAsItStarts)
{
    // 990 ms before the watch's next second, and back to the test's loop.
    const auto showsAtOnce = [this](int minute, int second) {
        clock.set(46'000.0 + seconds(9 * 3600 + minute * 60 + second + 0.01));
        const QStringList shown{" 9", QString::number(minute).rightJustified(2),
                                QString::number(second).rightJustified(2)};
        return QTest::qWaitFor([&] { return readout() == shown; }, 500);
    };
    type(Qt::Key_N, Qt::ControlModifier);
    QTest::mouseClick(mainButton("Button1"), Qt::LeftButton);
    EXPECT_TRUE(showsAtOnce(5, 3)) << "started by a click";

    type(Qt::Key_P);
    ASSERT_EQ(mainButton("Button1")->text(), "Start");
    type(Qt::Key_S);
    EXPECT_TRUE(showsAtOnce(6, 4)) << "resumed by S";
}

} // namespace
} // namespace chrovant::testing
