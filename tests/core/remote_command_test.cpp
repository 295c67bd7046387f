// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"
#include "key_commands.h"
#include "remote_command.h"
#include "run_control.h"

#include <gtest/gtest.h>

namespace chrovant::testing {
namespace {

// What the main window does with the strokes: keys through the key
// commands, Enter on Start/Stop through its click.
void perform(ClockFixture &f, const Request &request)
{
    // The strokes are worked out once, from the state before the first of them is performed; what
    // a stroke changes does not alter the rest of the list. Strokes of other kinds are passed
    // over.
    for (const Stroke &stroke : strokesFor(request, f.state)) {
        if (stroke.kind == Stroke::Kind::KeyRelease)
            dispatchKey(f.context, stroke.key, stroke.ctrl);
        else if (stroke.kind == Stroke::Kind::ClickStart)
            button1Click(f.context);
    }
}

struct PresetCase {
    const char *text;
    std::optional<Preset> preset;
};

// Minutes run from 0 to 60 and seconds from 0 to 55 in steps of five, so 60:55 is the highest
// preset and 3:07 is refused. Minutes may carry a leading zero, but seconds need both digits:
// 05:30 is taken and 3:5 is not. Signs, spaces and trailing characters spoil the whole text.
TEST(RemoteCommand, presetsAreTakenOnlyWithinTheArrowsReach)
{
    const PresetCase cases[] = {
        {"3:00", Preset{3, 0}},  {"0:05", Preset{0, 5}}, {"60:55", Preset{60, 55}}, {"05:30", Preset{5, 30}},
        {"61:00", std::nullopt}, {"3:07", std::nullopt}, {"3:60", std::nullopt},    {"3:5", std::nullopt},
        {"3", std::nullopt},     {":00", std::nullopt},  {"-1:00", std::nullopt},   {"+3:00", std::nullopt},
        {"3:00 ", std::nullopt}, {"3:0x", std::nullopt}, {"100:00", std::nullopt},  {"", std::nullopt},
    };
    for (const PresetCase &c : cases)
        EXPECT_EQ(parsePreset(c.text), c.preset) << c.text;
}

TEST(RemoteCommand, requestLinesReadBackAsTheySaid)
{
    for (const CommandName &entry : kCommandNames) {
        const Request request{entry.command, std::nullopt};
        EXPECT_EQ(parseRequestLine(requestLine(request)), request) << entry.name;
    }
    // The seconds are padded when written, as they must be for the line to read back: "timer 3:5"
    // would hold a preset that parsePreset refuses.
    const Request timer{Command::Timer, Preset{3, 5}};
    EXPECT_EQ(requestLine(timer), "timer 3:05");
    EXPECT_EQ(parseRequestLine("timer 3:05"), timer);
    // A line has to match exactly. Capitals, a doubled space, a line end left on, or a preset
    // after a command that takes none each make it unreadable.
    for (const char *garbage : {"", "start", "lap 3:00", "timer 3:07", "timer  3:00", "LAP", "lap\n", "lap\r"})
        EXPECT_EQ(parseRequestLine(garbage), std::nullopt) << garbage;
}

struct TimerCase {
    const char *name;
    std::int16_t fromMinutes;
    std::int16_t fromSeconds;
    Preset to;
    Readout shown;
};

// The preset is reached with the arrows from wherever it stood, so the
// readout shows it as the arrows would have left it.
TEST(RemoteCommand, timerWithPresetShowsItInTimerMode)
{
    // The rows go down, up, down in both fields at once, and nowhere. With "same" there is no
    // distance to cover, but the mode must still change and the preset be shown.
    const TimerCase cases[] = {
        {"down", 5, 0, {3, 0}, {" 3", " 0", "00"}},
        {"up", 5, 0, {60, 55}, {"60", "55", "00"}},
        {"toZero", 12, 35, {0, 0}, {" 0", " 0", "00"}},
        {"same", 5, 0, {5, 0}, {" 5", " 0", "00"}},
    };
    for (const TimerCase &c : cases) {
        ClockFixture f;
        f.state.presetMinutes = c.fromMinutes;
        f.state.presetSeconds = c.fromSeconds;
        perform(f, {Command::Timer, c.to});
        EXPECT_EQ(f.state.mode, ModeTimer) << c.name;
        EXPECT_EQ(f.view.windowCaption, kTimerCaption) << c.name;
        EXPECT_EQ(f.view.readout(), c.shown) << c.name;
        // The stored preset is checked beside the readout because the countdown is reckoned from
        // it, not from the text shown.
        EXPECT_EQ((Preset{f.state.presetMinutes, f.state.presetSeconds}), c.to) << c.name;
    }
}

TEST(RemoteCommand, startStopStartsAndStopsAsEnterDoes)
{
    ClockFixture f;
    perform(f, {Command::StartStop, std::nullopt});
    EXPECT_EQ(f.view.caption1, kStopCaption);
    EXPECT_FALSE(f.view.button3On);
    // The same request now stops the count. It names no direction, so the result depends on the
    // state the first one left.
    perform(f, {Command::StartStop, std::nullopt});
    EXPECT_EQ(f.view.caption1, kStartCaption);
    EXPECT_EQ(f.view.text(Label::Label6), "13");
}

// The facts are handed in beside the view. In the table, the first is false where a start is
// refused after the countdown ended, and the second is true where the laps can be shown.
struct RefusalCase {
    const char *name;
    Command command;
    bool counting;
    WindowFacts facts;
    bool refused;
};

TEST(RemoteCommand, stateRefusesWhatTheKeysWouldPassOver)
{
    const WindowFacts plain{true, false};
    // Changing mode and resetting are refused during a count, and pausing is refused outside one.
    // Lap, tenths and quit go through while counting.
    const RefusalCase cases[] = {
        {"modeWhileCounting", Command::Timer, true, plain, true},
        {"countWhileCounting", Command::Count, true, plain, true},
        {"watchWhileCounting", Command::Watch, true, plain, true},
        {"modeWhileStopped", Command::Watch, false, plain, false},
        {"resetWhileCounting", Command::Reset, true, plain, true},
        {"resetWhileStopped", Command::Reset, false, plain, false},
        {"pauseWhileStopped", Command::Pause, false, plain, true},
        {"pauseWhileCounting", Command::Pause, true, plain, false},
        {"startAfterCountdownEnded", Command::StartStop, false, {false, false}, true},
        {"showLapsWithoutLaps", Command::ShowLaps, false, plain, true},
        {"showLapsWithLaps", Command::ShowLaps, true, {true, true}, false},
        {"lapWhileCounting", Command::Lap, true, plain, false},
        {"tenthsWhileCounting", Command::Tenths, true, plain, false},
        {"quitWhileCounting", Command::Quit, true, plain, false},
    };
    for (const RefusalCase &c : cases) {
        // A new fixture for each row keeps a count started for one from leaking into the next.
        ClockFixture f;
        if (c.counting)
            startCount(f.context);
        // Whether there is a refusal is compared, not its content, so a change of wording does not
        // fail here.
        EXPECT_EQ(refusal({c.command, std::nullopt}, f.view, c.facts).has_value(), c.refused) << c.name;
    }
}

} // namespace
} // namespace chrovant::testing
