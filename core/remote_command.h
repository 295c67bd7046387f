// SPDX-License-Identifier: MIT
// Commands that reach the running program from outside (the command line, the
// session bus): each is what a person would press on the main window, so the
// key commands' rules hold for them too. Also why the program's state turns
// a command away, which the keys would pass over in silence.
#pragma once

#include "clock_state.h"
#include "clock_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chrovant {

enum class Command : std::uint8_t {
    StartStop,
    Lap,
    Reset,
    Pause,
    Count,
    Timer,
    Watch,
    Tenths,
    Hundredths,
    ShowLaps,
    Quit,
};

// A timer preset as the arrow keys reach it: 0 to 60 minutes, 0 to 55
// seconds in steps of five.
struct Preset {
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    friend bool operator==(const Preset &, const Preset &) = default;
};

struct Request {
    Command command = Command::StartStop;
    std::optional<Preset> preset; // only with Command::Timer
    friend bool operator==(const Request &, const Request &) = default;
};

struct CommandName {
    std::string_view name;
    Command command;
};

// The option names ("start-stop"), in the order help lists them.
inline constexpr CommandName kCommandNames[] = {
    {"start-stop", Command::StartStop}, {"lap", Command::Lap},       {"reset", Command::Reset},
    {"pause", Command::Pause},          {"count", Command::Count},   {"timer", Command::Timer},
    {"watch", Command::Watch},          {"tenths", Command::Tenths}, {"hundredths", Command::Hundredths},
    {"show-laps", Command::ShowLaps},   {"quit", Command::Quit},
};

[[nodiscard]] std::optional<Command> commandNamed(std::string_view name);
[[nodiscard]] std::string_view commandName(Command command);

// "M:SS" or "MM:SS" within the arrows' reach; nothing for anything else.
[[nodiscard]] std::optional<Preset> parsePreset(std::string_view text);

// One request as one line without its line break ("timer 3:00"), and back.
[[nodiscard]] std::string requestLine(const Request &request);
[[nodiscard]] std::optional<Request> parseRequestLine(std::string_view line);

// One thing a person does on the main window.
struct Stroke {
    enum class Kind : std::uint8_t {
        KeyRelease,    // a key released on Start/Stop
        ClickStart,    // Enter on Start/Stop
        ClickShowLaps, // the show-laps button
    };
    Kind kind = Kind::KeyRelease;
    std::uint16_t key = 0;
    bool ctrl = false;
    friend bool operator==(const Stroke &, const Stroke &) = default;
};

// What a person would do for the request, given the preset now held.
[[nodiscard]] std::vector<Stroke> strokesFor(const Request &request, const ClockState &state);

// What the main window shows that the clock logic does not read itself.
struct WindowFacts {
    bool startEnabled = true;
    bool showLapsVisible = false;
};

// Why the program's state refuses the request, in the user's words, or
// nothing where it acts.
[[nodiscard]] std::optional<std::string_view> refusal(const Request &request, const ClockView &view,
                                                      const WindowFacts &facts);

} // namespace chrovant
