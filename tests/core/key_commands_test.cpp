// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"
#include "key_commands.h"
#include "readout.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// Sends key codes to dispatchKey on a fresh fixture, then checks the clock state, the fake view's
// fields and the order of its log. Two parameterised suites share this fixture: one for keys that
// must have no effect, one for arrows that move the preset within its bounds. The other tests
// follow keys through pause, reset, laps and mode switches. A key's echo to Label6 comes after its
// other effects, so each log compared in full ends with that line.
class KeyCommandsTest : public ::testing::Test {
protected:
    void release(std::uint16_t key, bool ctrl = false) { dispatchKey(f.context, key, ctrl); }
    void running()
    {
        startCount(f.context);
        // Drops what startCount logged, so a later comparison sees only the key's own calls.
        f.view.log.clear();
    }

    ClockFixture f;
};

struct EchoOnlyCase {
    const char *name;
    std::uint16_t key;
    bool ctrl;
    bool running;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from KeyCommandsTest.
class EchoOnlyTest : public KeyCommandsTest, public ::testing::WithParamInterface<EchoOnlyCase> {};

// Keys whose condition fails change nothing but the hidden echo.
TEST_P(EchoOnlyTest, onlyEchoesTheKeyCode)
{
    const EchoOnlyCase &c = GetParam();
    if (c.running)
        running();
    // A copy, not a reference: the comparisons below would otherwise hold whatever the key
    // changed.
    const ClockState before = f.state;
    release(c.key, c.ctrl);
    EXPECT_EQ(f.view.log, Log{"Label6=" + std::to_string(c.key)});
    EXPECT_EQ(f.state.mode, before.mode);
    EXPECT_EQ(f.state.presetMinutes, before.presetMinutes);
    EXPECT_EQ(f.state.tenthsOnly, before.tenthsOnly);
}

// Most rows break one condition: pausing a stopped clock, switching mode without Ctrl or during a
// count, an arrow outside timer mode. The keypad row sends 97, which must not act as Digit1, whose
// code is 49.
INSTANTIATE_TEST_SUITE_P(
    Keys, EchoOnlyTest,
    ::testing::Values(
        EchoOnlyCase{"pauseWhileStopped", Key::P, false, false},
        EchoOnlyCase{"resumeWhileRunning", Key::S, false, true}, EchoOnlyCase{"resetWhileRunning", Key::R, false, true},
        EchoOnlyCase{"quitWithoutCtrl", Key::Q, false, false}, EchoOnlyCase{"watchWithoutCtrl", Key::N, false, false},
        EchoOnlyCase{"countUpWithoutCtrl", Key::W, false, false},
        EchoOnlyCase{"timerWithoutCtrl", Key::T, false, false}, EchoOnlyCase{"watchWhileRunning", Key::N, true, true},
        EchoOnlyCase{"timerWhileRunning", Key::T, true, true}, EchoOnlyCase{"countUpWhileRunning", Key::W, true, true},
        EchoOnlyCase{"arrowOutsideTimer", Key::Up, false, false}, EchoOnlyCase{"keypadOne", 97, false, false},
        EchoOnlyCase{"keypadTwo", 98, false, true}, EchoOnlyCase{"enter", 13, false, false},
        EchoOnlyCase{"space", 32, false, true}),
    [](const auto &info) { return info.param.name; });

TEST_F(KeyCommandsTest, pauseAndResumeIgnoreCtrl)
{
    running();
    release(Key::P, true);
    // The caption offers the next action, so "Start" here means that the count is paused.
    EXPECT_EQ(f.view.caption1, "Start");
    release(Key::S, true);
    EXPECT_EQ(f.view.caption1, "Stop");
    EXPECT_EQ(f.view.text(Label::Label6), "83");
}

TEST_F(KeyCommandsTest, resumeAfterResetStartsFromZero)
{
    running();
    f.clock.advanceMs(4'000);
    release(Key::P);
    release(Key::R);
    // This second sets the resume apart from the reset: startBase can equal nowUtc() below only if
    // S takes a new base, not one left from before. The exact comparison of doubles holds because
    // the clock stands still after S.
    f.clock.advanceMs(1'000);
    release(Key::S);
    EXPECT_EQ(f.state.pausedAt, 0.0);
    EXPECT_EQ(f.state.startBase, f.clock.nowUtc());
}

TEST_F(KeyCommandsTest, digitsSwitchResolutionAndTimerInterval)
{
    running();
    release(Key::Digit1);
    EXPECT_EQ(f.state.tenthsOnly, 1);
    // No "Timer1=off" or "Timer1=on" between the two lines: the interval changes while the timer
    // keeps running.
    EXPECT_EQ(f.view.log, (Log{"Timer1 interval 100", "Label6=49"}));
    EXPECT_TRUE(f.view.timerOn);
    release(Key::Digit2);
    EXPECT_EQ(f.state.tenthsOnly, 0);
    EXPECT_EQ(f.view.timerInterval, 10);
}

// The fake's closeMainWindow only sets a flag and returns, so the dispatch goes on to the echo.
TEST_F(KeyCommandsTest, ctrlQClosesAndStillEchoes)
{
    release(Key::Q, true);
    EXPECT_EQ(f.view.log, (Log{"close", "Label6=81"}));
}

TEST_F(KeyCommandsTest, lapInEveryStateShowsTheLapButton)
{
    // Taken before any count has started; it reads the same zeros as the second lap, since the
    // clock never moves in this test.
    release(Key::L);
    running();
    release(Key::L);
    EXPECT_EQ(f.view.lapList, "0 , 0 , 0 , 0\r\n0 , 0 , 0 , 0\r\n");
    EXPECT_TRUE(f.view.button2Visible);
}

TEST_F(KeyCommandsTest, watchSwitchResetsThenShowsZeros)
{
    release(Key::N, true);
    EXPECT_EQ(f.state.mode, ModeWatch);
    // The reset writes " 0" to Label2 and Label5, then the switch overwrites both with "00". The
    // final readout would hide the first step, so the whole log is compared.
    EXPECT_EQ(f.view.log, (Log{"Timer1=off", "Label1=00", "Label2= 0", "Label5= 0", "focus Button1", "Label1=00",
                               "Label2=00", "Label5=00", "caption " + std::string(kWatchCaption), "Label6=78"}));
}

TEST_F(KeyCommandsTest, countUpSwitchFromTimerRestoresColourAndStart)
{
    // Each value set here differs from the one expected after the switch, so no check can pass on
    // a default.
    f.state.mode = ModeTimer;
    f.view.colour = Colour::clBlue;
    f.view.button1On = false;
    f.state.pausedAt = 46'000.0;
    release(Key::W, true);
    EXPECT_EQ(f.state.mode, ModeCountUp);
    EXPECT_EQ(f.state.pausedAt, 0.0);
    EXPECT_EQ(f.view.readout(), (Readout{"00", "00", "00"}));
    EXPECT_EQ(f.view.windowCaption, kCountUpCaption);
    EXPECT_EQ(f.view.colour, Colour::clBtnText);
    EXPECT_TRUE(f.view.button1On);
}

TEST_F(KeyCommandsTest, timerSwitchShowsPresetAgainEvenInTimerMode)
{
    // The first round enters timer mode from the fresh state, the second from timer mode itself.
    // The log is cleared in each round, so the comparison after the loop covers the second alone.
    for (int round = 0; round < 2; ++round) {
        f.view.log.clear();
        release(Key::T, true);
        EXPECT_EQ(f.state.mode, ModeTimer);
        EXPECT_EQ(f.view.windowCaption, kTimerCaption);
        EXPECT_EQ(f.view.readout(), (Readout{" 5", " 0", "00"}));
    }
    // The second switch reset in timer mode: preset, colour, Start enabled.
    EXPECT_EQ(f.view.log, (Log{"Timer1=off", "Label5= 5", "Label2= 0", "Label1=00", "colour clBtnText",
                               "Button1 enabled", "focus Button1", "caption " + std::string(kTimerCaption), "Label5= 5",
                               "Label2= 0", "Label1=00", "Label6=84"}));
}

TEST(ModeSwitchLapsTest, asksToClearLapsAndSwitchesEitherWay)
{
    // The answer decides only what happens to the laps: the mode changes either way. Each pass has
    // its own fixture, so the question count starts at 0 again.
    for (const bool ok : {false, true}) {
        ClockFixture f;
        f.state.lapRecorded = 1;
        f.view.lapList = "0 , 0 , 1 , 0\r\n";
        f.view.button2Visible = true;
        f.view.answerOk = ok;
        dispatchKey(f.context, Key::N, true);
        EXPECT_EQ(f.view.questions, 1);
        EXPECT_EQ(f.state.mode, ModeWatch);
        EXPECT_EQ(f.view.lapList.empty(), ok);
        EXPECT_EQ(f.view.button2Visible, !ok);
        EXPECT_EQ(f.state.lapRecorded, ok ? 0 : 1);
    }
}

struct PresetCase {
    const char *name;
    std::int16_t minutes;
    std::int16_t seconds;
    std::uint16_t key;
    Readout expected;
};

class PresetKeyTest : public KeyCommandsTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetKeyTest, adjustsWithinBoundsAndShowsPreset)
{
    const PresetCase &c = GetParam();
    f.state.mode = ModeTimer;
    f.state.presetMinutes = c.minutes;
    f.state.presetSeconds = c.seconds;
    release(c.key);
    // Four lines even where a bound stops the key: three labels rewritten with the unchanged
    // preset, and Label6.
    EXPECT_EQ(f.view.log.size(), 4u); // the preset, then the echo
    EXPECT_EQ(f.view.readout(), c.expected);
}

// Minutes stay within 0 to 60 and seconds within 0 to 55 in steps of 5, each on its own: Right at
// 1:55 does not carry to 2:00, nor does Left at 1:00 borrow to give 0:55.
INSTANTIATE_TEST_SUITE_P(Arrows, PresetKeyTest,
                         ::testing::Values(PresetCase{"upAddsMinute", 5, 0, Key::Up, {" 6", " 0", "00"}},
                                           PresetCase{"upStopsAtSixty", 60, 10, Key::Up, {"60", "10", "00"}},
                                           PresetCase{"downTakesMinute", 10, 0, Key::Down, {" 9", " 0", "00"}},
                                           PresetCase{"downStopsAtZero", 0, 0, Key::Down, {" 0", " 0", "00"}},
                                           PresetCase{"rightAddsFive", 1, 50, Key::Right, {" 1", "55", "00"}},
                                           PresetCase{"rightStopsAt55", 1, 55, Key::Right, {" 1", "55", "00"}},
                                           PresetCase{"leftTakesFive", 1, 5, Key::Left, {" 1", " 0", "00"}},
                                           PresetCase{"leftStopsAtZero", 1, 0, Key::Left, {" 1", " 0", "00"}}),
                         [](const auto &info) { return info.param.name; });

TEST_F(KeyCommandsTest, arrowDuringCountdownMovesTheNextTick)
{
    f.state.mode = ModeTimer;
    running();
    f.clock.advanceMs(1'000);
    release(Key::Up);
    EXPECT_EQ(f.view.readout(), (Readout{" 6", " 0", "00"}));
    EXPECT_EQ(f.view.caption1, "Stop");
    tick(f.context);
    // The arrow raises the preset from 5 to 6 minutes but does not restart the count, so the
    // second already passed is taken off at the tick: 6:00 - 0:01 = 5:59.
    EXPECT_EQ(f.view.readout(), (Readout{" 5", "59", "00"}));
}

} // namespace
} // namespace chrovant::testing
