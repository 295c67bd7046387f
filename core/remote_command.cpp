// SPDX-License-Identifier: MIT
#include "remote_command.h"

#include "key_commands.h"
#include "run_control.h"

#include <charconv>

namespace chrovant {

namespace {

// Translates requests between three forms: a text line, a Request, and the strokes that carry it
// out on the main window. parseRequestLine and requestLine go through the shared name table, and
// parsePreset admits only presets the arrow keys can reach. strokesFor then counts arrow strokes
// from the preset currently held, so its result fits only the state it was given. refusal is a
// separate check that sends nothing and changes nothing, so a caller has to ask it before playing
// the strokes.
constexpr std::uint16_t kEnter = 13;

// Accepts one or two decimal digits. The test of the first character is needed because from_chars
// would take a leading minus sign; the length limit rules out overflow, and comparing the end
// pointer rejects text such as "5x".
std::optional<int> wholeNumber(std::string_view digits)
{
    int value = 0;
    if (digits.empty() || digits.size() > 2 || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The same key released as many times as the distance asks, up or down.
void repeat(std::vector<Stroke> &strokes, int distance, std::uint16_t up, std::uint16_t down)
{
    // A distance of zero adds no stroke.
    for (int step = 0; step < (distance < 0 ? -distance : distance); ++step)
        strokes.push_back({Stroke::Kind::KeyRelease, distance > 0 ? up : down, false});
}

} // namespace

std::optional<Command> commandNamed(std::string_view name)
{
    for (const CommandName &entry : kCommandNames) {
        if (entry.name == name)
            return entry.command;
    }
    return std::nullopt;
}

std::string_view commandName(Command command)
{
    for (const CommandName &entry : kCommandNames) {
        if (entry.command == command)
            return entry.name;
    }
    return {};
}

std::optional<Preset> parsePreset(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // Exactly two characters must follow the first colon, so "3:5" and "3:005" both fail.
    if (colon == std::string_view::npos || text.size() - colon - 1 != 2)
        return std::nullopt;
    const std::optional<int> minutes = wholeNumber(text.substr(0, colon));
    const std::optional<int> seconds = wholeNumber(text.substr(colon + 1));
    // Minutes and seconds are bounded separately, so "60:55" passes. The limit of 55 is still
    // needed beside the step test, since 60 is also a multiple of five.
    if (!minutes || !seconds || *minutes > 60 || *seconds > 55 || *seconds % 5 != 0)
        return std::nullopt;
    return Preset{static_cast<std::int16_t>(*minutes), static_cast<std::int16_t>(*seconds)};
}

std::string requestLine(const Request &request)
{
    std::string line(commandName(request.command));
    if (request.preset) {
        // parsePreset insists on two digits for the seconds, so 3 minutes 5 seconds has to be
        // written "3:05" to be read back.
        const char *pad = request.preset->seconds < 10 ? ":0" : ":";
        line += ' ' + std::to_string(request.preset->minutes) + pad + std::to_string(request.preset->seconds);
    }
    return line;
}

std::optional<Request> parseRequestLine(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    // Without a blank, find gives npos and substr takes the whole line as the name.
    const std::optional<Command> command = commandNamed(line.substr(0, blank));
    if (!command)
        return std::nullopt;
    if (blank == std::string_view::npos)
        return Request{*command, std::nullopt};
    const std::optional<Preset> preset = parsePreset(line.substr(blank + 1));
    // "lap 3:00" is refused although its preset is valid, and "timer " with nothing after the
    // blank is refused too; a bare "timer" was accepted above.
    if (*command != Command::Timer || !preset)
        return std::nullopt;
    return Request{*command, preset};
}

std::vector<Stroke> strokesFor(const Request &request, const ClockState &state)
{
    const auto key = [](std::uint16_t code, bool ctrl = false) { return Stroke{Stroke::Kind::KeyRelease, code, ctrl}; };
    switch (request.command) {
    case Command::StartStop:
        // The click comes first and the release of Enter follows, as when a person presses the key
        // on the button.
        return {{Stroke::Kind::ClickStart, 0, false}, key(kEnter)};
    case Command::Lap:
        return {key(Key::L)};
    case Command::Reset:
        return {key(Key::R)};
    case Command::Pause:
        return {key(Key::P)};
    case Command::Count:
        return {key(Key::W, true)};
    case Command::Watch:
        return {key(Key::N, true)};
    case Command::Tenths:
        return {key(Key::Digit1)};
    case Command::Hundredths:
        return {key(Key::Digit2)};
    case Command::ShowLaps:
        return {{Stroke::Kind::ClickShowLaps, 0, false}};
    case Command::Quit:
        return {key(Key::Q, true)};
    case Command::Timer:
        break;
    }
    // Timer mode is entered before any arrow stroke. With 5:30 held and 3:00 wanted, the distances
    // are -2 and -30 / 5 = -6: Down twice, then Left six times.
    std::vector<Stroke> strokes{key(Key::T, true)};
    if (request.preset) {
        repeat(strokes, request.preset->minutes - state.presetMinutes, Key::Up, Key::Down);
        repeat(strokes, (request.preset->seconds - state.presetSeconds) / 5, Key::Right, Key::Left);
    }
    return strokes;
}

std::optional<std::string_view> refusal(const Request &request, const ClockView &view, const WindowFacts &facts)
{
    const bool counting = view.button1Caption() == kStopCaption;
    switch (request.command) {
    case Command::StartStop:
        if (!facts.startEnabled)
            return "タイマーが終了しています。先にリセットしてください (the countdown has ended: reset first)";
        break;
    case Command::Pause:
        if (!counting)
            return "計測していません (not counting)";
        break;
    case Command::Reset:
        if (counting)
            return "計測中はリセットできません。先に停止してください (counting: stop first)";
        break;
    case Command::Count:
    case Command::Timer:
    case Command::Watch:
        // startCount disables Button3 and stopCount enables it, so the button stands for whether
        // the mode may change.
        if (!view.button3Enabled())
            return "計測中はモードを変えられません。先に停止してください (counting: stop first)";
        break;
    case Command::ShowLaps:
        if (!facts.showLapsVisible)
            return "ラップがまだありません (no laps yet)";
        break;
    case Command::Lap:
    case Command::Tenths:
    case Command::Hundredths:
    case Command::Quit:
        break;
    }
    return std::nullopt;
}

} // namespace chrovant
