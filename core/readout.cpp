// SPDX-License-Identifier: MIT
#include "readout.h"

#include "digit_pair.h"
#include "run_control.h"

namespace chrovant {

namespace {

// Counts measure universal time, which daylight saving does not move; the
// watch shows local time.
void computeReading(ClockState &state, const Clock &clock)
{
    switch (state.mode) {
    case ModeCountUp:
        // The base is the start moment moved forward past any pauses, so the difference is running
        // time alone: base at 100 s and now at 107.5 s give 7.5 s.
        state.reading = clock.nowUtc() - state.startBase;
        break;
    case ModeTimer:
        // The bracket is minus the running time: a 180 s preset that has run for 10 s gives -10 +
        // 180 = 170 s, and the result turns negative once the preset is used up.
        state.reading = (state.startBase - clock.nowUtc()) + presetDuration(state);
        break;
    case ModeWatch:
        state.reading = clock.Now();
        break;
    }
}

// A countdown of an hour or more has no hours field, so its left field
// carries all of its minutes ("60"); count-up shows the minute within the hour.
std::uint16_t leftFieldMinutes(const ClockState &state)
{
    const DecodedTime &time = state.decodedTime;
    if (state.mode == ModeTimer)
        return static_cast<std::uint16_t>(time.hour * 60 + time.minute);
    return time.minute;
}

// Reads the decoded time, so tick must decode first. At zero, button1Click goes by the caption: on
// "Stop" it stops the count and enables Button3, which has to happen before Button3 is given the
// focus. Button1 then stays disabled until resetCount enables it.
void showCountdownColour(const ClockContext &context)
{
    const ClockState &state = context.state;
    ClockView &view = context.view;
    const DecodedTime &time = state.decodedTime;
    if (state.reading == 0.0) {
        view.setColour(Colour::clBlue);
        button1Click(context);
        view.setEnabled(Button::Button1, false);
        view.focus(Button::Button3);
    } else if (time.hour == 0 && time.minute == 0 && time.second < 5) {
        // The last five seconds: 4.999 s left is red, 5.000 s is not.
        view.setColour(Colour::clRed);
    } else {
        view.setColour(Colour::clBtnText);
    }
}

} // namespace

TDateTime presetDuration(const ClockState &state)
{
    return fromMilliseconds(state.presetMinutes * 60'000LL + state.presetSeconds * 1'000LL);
}

void tick(const ClockContext &context)
{
    ClockState &state = context.state;
    ClockView &view = context.view;

    computeReading(state, context.clock);
    // A countdown lands here at its end. Setting the reading to exactly 0.0 is what lets
    // showCountdownColour recognise the end by an equality test.
    if (state.reading < 0.0) {
        view.setTimer1Enabled(false);
        view.beep();
        state.reading = 0.0;
    }

    state.decodedTime = DecodeTime(state.reading);
    const std::uint16_t milliseconds = state.decodedTime.millisecond;
    const bool tenths = state.tenthsOnly != 0;
    // From here the field holds tenths or hundredths instead of milliseconds: 432 becomes 4 or 43.
    // Division drops the remainder, so 999 gives 9 or 99 and never needs another digit.
    // state.reading keeps its precision, and recordLap decodes it again.
    state.decodedTime.millisecond = static_cast<std::uint16_t>(tenths ? milliseconds / 100 : milliseconds / 10);
    const DigitPair fraction = tenths ? DigitPair::singleDigit(state.decodedTime.millisecond)
                                      : DigitPair::zeroPadded(state.decodedTime.millisecond);

    if (state.mode == ModeTimer)
        showCountdownColour(context);

    // At zero the fields keep the text they already show.
    if (state.mode == ModeCountUp && state.reading == 0.0)
        return;
    const DecodedTime &time = state.decodedTime;
    // The watch has no fraction, so seconds move into Label1 and hours take Label5.
    if (state.mode == ModeWatch) {
        view.setText(Label::Label1, DigitPair::blankPadded(time.second).text());
        view.setText(Label::Label2, DigitPair::blankPadded(time.minute).text());
        view.setText(Label::Label5, DigitPair::blankPadded(time.hour).text());
    } else {
        view.setText(Label::Label1, fraction.text());
        view.setText(Label::Label2, DigitPair::blankPadded(time.second).text());
        view.setText(Label::Label5, DigitPair::blankPadded(leftFieldMinutes(state)).text());
    }
}

void showPreset(const ClockContext &context)
{
    const ClockState &state = context.state;
    ClockView &view = context.view;
    view.setText(Label::Label5, DigitPair::blankPadded(static_cast<std::uint16_t>(state.presetMinutes)).text());
    view.setText(Label::Label2, DigitPair::blankPadded(static_cast<std::uint16_t>(state.presetSeconds)).text());
    view.setText(Label::Label1, "00");
}

} // namespace chrovant
