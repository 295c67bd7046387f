// SPDX-License-Identifier: MIT
// A ClockView that keeps what was written, logs every call in order, and
// answers the question and the save dialog as the test says.
#pragma once

#include "clock_context.h"
#include "settable_clock.h"

#include <map>
#include <string>
#include <vector>

namespace chrovant::testing {

// What a test expects of FakeClockView::log and readout().
using Log = std::vector<std::string>;
using Readout = std::vector<std::string>;

class FakeClockView final : public ClockView {
public:
    void setText(Label label, std::string_view text) override;
    [[nodiscard]] std::string button1Caption() const override { return caption1; }
    void setButton1Caption(std::string_view caption) override;
    void setEnabled(Button button, bool enabled) override;
    [[nodiscard]] bool button3Enabled() const override { return button3On; }
    void setButton2Visible(bool visible) override;
    void focus(Button button) override;
    void setColour(Colour colour) override;
    void setCaption(std::string_view caption) override;
    void setTimer1Enabled(bool enabled) override;
    void setTimer1Interval(int milliseconds) override;
    void beep() override;
    [[nodiscard]] bool askOkCancel(std::string_view text, std::string_view caption) override;
    void closeMainWindow() override;
    void appendToLapList(std::string_view text) override;
    [[nodiscard]] bool lapListEndsAtLineStart() const override;
    void clearLapList() override;
    [[nodiscard]] std::string lapListText() const override { return lapList; }
    [[nodiscard]] std::optional<std::string> runSaveDialog() override;

    [[nodiscard]] std::string text(Label label) const;
    // The three readout fields, left to right.
    [[nodiscard]] std::vector<std::string> readout() const;

    // Every call as one line, e.g. "Label1=00", "Timer1=off", "focus Button3".
    std::vector<std::string> log;
    std::map<Label, std::string> texts;
    std::string caption1 = "Start";
    bool button1On = true;
    bool button3On = true;
    bool button2Visible = false;
    Colour colour = Colour::clBtnText;
    std::string windowCaption;
    bool timerOn = false;
    int timerInterval = 10;
    int beeps = 0;
    bool closed = false;
    std::string lapList;
    std::string focused;

    bool answerOk = true;
    int questions = 0;
    std::string lastQuestion;
    std::string lastQuestionCaption;
    std::optional<std::string> savePath;
};

// A fresh state, view and clock per test.
struct ClockFixture {
    ClockState state;
    FakeClockView view;
    SettableClock clock;
    ClockContext context{state, view, clock};
};

} // namespace chrovant::testing
