// SPDX-License-Identifier: MIT
#include "key_commands.h"

#include "lap_log.h"
#include "readout.h"
#include "run_control.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace chrovant {

namespace {

// Turns a released key into clock commands. dispatchKey tests the key against Ctrl, the first
// button's caption, the third button's enabled state and the mode, then calls the run, lap or
// mode-switch function that fits. The caption thus serves as the record of whether the clock can
// be started or stopped. State and view are shared through ClockContext, so a command's changes
// are seen by the tests after it.
bool captionIs(const ClockView &view, std::string_view caption)
{
    return view.button1Caption() == caption;
}

void writeAllFieldsZero(ClockView &view)
{
    view.setText(Label::Label1, "00");
    view.setText(Label::Label2, "00");
    view.setText(Label::Label5, "00");
}

// Each switch resets while the old mode still holds, so the reset undoes what
// the old mode showed (a timer's colour, a disabled Start button).
void switchToWatch(const ClockContext &context)
{
    resetCount(context);
    context.state.mode = ModeWatch;
    writeAllFieldsZero(context.view);
    context.view.setCaption(kWatchCaption);
}

void switchToCountUp(const ClockContext &context)
{
    resetCount(context);
    context.state.mode = ModeCountUp;
    context.state.pausedAt = 0.0;
    writeAllFieldsZero(context.view);
    context.view.setCaption(kCountUpCaption);
}

// The mode is set before showPreset runs, and the preset takes the place of the zeros the other
// two switches write.
void switchToTimer(const ClockContext &context)
{
    resetCount(context);
    context.view.setCaption(kTimerCaption);
    context.state.mode = ModeTimer;
    showPreset(context);
}

// The sum is made in int and then clamped, so a step past an end stays there: 55 seconds plus 5
// gives 55 again, with no carry into the minutes.
std::int16_t clampedStep(std::int16_t value, int step, int highest)
{
    return static_cast<std::int16_t>(std::clamp(value + step, 0, highest));
}

// Returns true for an arrow key even when the preset was already at its limit, and false for other
// keys, which leave the state alone.
bool adjustPreset(ClockState &state, std::uint16_t keyCode)
{
    switch (keyCode) {
    case Key::Up:
        state.presetMinutes = clampedStep(state.presetMinutes, 1, 60);
        return true;
    case Key::Down:
        state.presetMinutes = clampedStep(state.presetMinutes, -1, 60);
        return true;
    case Key::Right:
        state.presetSeconds = clampedStep(state.presetSeconds, 5, 55);
        return true;
    case Key::Left:
        state.presetSeconds = clampedStep(state.presetSeconds, -5, 55);
        return true;
    default:
        return false;
    }
}

void echoKeyCode(ClockView &view, std::uint16_t keyCode)
{
    // Five digits hold the largest key code, 65535; the text is passed by length, with no
    // terminator.
    std::array<char, 5> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), keyCode).ptr;
    view.setText(Label::Label6, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

} // namespace

void dispatchKey(const ClockContext &context, std::uint16_t keyCode, bool ctrl)
{
    ClockState &state = context.state;
    ClockView &view = context.view;

    // Every test runs on every release, in this order; a command may change
    // what a later test reads, so none is skipped.
    if (keyCode == Key::P && captionIs(view, kStopCaption))
        stopCount(context);
    if (keyCode == Key::S && captionIs(view, kStartCaption))
        startCount(context);
    // The flag and the interval change together: tenths need a tick every 100 ms, hundredths one
    // every 10 ms.
    if (keyCode == Key::Digit1) {
        state.tenthsOnly = 1;
        view.setTimer1Interval(100);
    }
    if (keyCode == Key::Digit2) {
        state.tenthsOnly = 0;
        view.setTimer1Interval(10);
    }
    // The later tests and the echo still use the view, so it must outlive this call.
    if (keyCode == Key::Q && ctrl)
        view.closeMainWindow();
    if (keyCode == Key::R && captionIs(view, kStartCaption))
        resetCount(context);
    if (keyCode == Key::L)
        recordLap(context);
    if (keyCode == Key::N && ctrl && view.button3Enabled())
        switchToWatch(context);
    if (keyCode == Key::W && ctrl && view.button3Enabled())
        switchToCountUp(context);
    if (keyCode == Key::T && ctrl && view.button3Enabled())
        switchToTimer(context);
    // The mode is tested first, so outside timer mode the arrows leave the preset unchanged.
    // Ctrl+T may have just set the mode, but T is no arrow and changes nothing here.
    if (state.mode == ModeTimer && adjustPreset(state, keyCode))
        showPreset(context);

    echoKeyCode(view, keyCode);
}

} // namespace chrovant
