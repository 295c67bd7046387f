// SPDX-License-Identifier: MIT
#include "run_control.h"

#include "lap_log.h"
#include "readout.h"

namespace chrovant {

// Runs the count by moving a start base instead of adding up elapsed time. startCount shifts the
// base by the time since pausedAt, which stopCount records, and resetCount zeroes the base and
// raises freshReset so that the next start ignores the old pause. Button1's caption decides which
// way button1Click goes.
void formShow(const ClockContext &context)
{
    ClockState &state = context.state;
    state.tenthsOnly = 0;
    state.lapRecorded = 0;
    state.freshReset = 0;
    clearLaps(context);
}

void button1Click(const ClockContext &context)
{
    if (context.view.button1Caption() == kStartCaption)
        startCount(context);
    else
        stopCount(context);
}

void startCount(const ClockContext &context)
{
    ClockState &state = context.state;
    context.view.setButton1Caption(kStopCaption);
    context.view.setTimer1Enabled(true);
    // With base and pause both zero, the sum below yields the present moment. Otherwise a base of
    // 100, a stop at 110 and a restart at 130 give 120, so the reading resumes at 10.
    if (state.freshReset == 1) {
        state.pausedAt = 0.0;
        state.freshReset = 0;
    }
    // Moving the base by the paused stretch keeps the pause out of the count.
    state.startBase = (state.startBase + context.clock.nowUtc()) - state.pausedAt;
    context.view.setEnabled(Button::Button3, false);
}

void stopCount(const ClockContext &context)
{
    context.view.setButton1Caption(kStartCaption);
    context.view.setTimer1Enabled(false);
    context.state.pausedAt = context.clock.nowUtc();
    context.view.setEnabled(Button::Button3, true);
}

void resetCount(const ClockContext &context)
{
    ClockState &state = context.state;
    ClockView &view = context.view;
    state.startBase = 0.0;
    // Cancelling keeps the laps and lapRecorded, but the reset goes on.
    if (state.lapRecorded == 1)
        offerLapClear(context);
    view.setTimer1Enabled(false);
    state.freshReset = 1;
    if (state.mode == ModeTimer) {
        showPreset(context);
        view.setColour(Colour::clBtnText);
        // The end of a countdown disabled Button1; it must be enabled again before it takes the
        // focus below.
        view.setEnabled(Button::Button1, true);
    } else {
        view.setText(Label::Label1, "00");
        view.setText(Label::Label2, " 0");
        view.setText(Label::Label5, " 0");
    }
    view.focus(Button::Button1);
}

} // namespace chrovant
