// SPDX-License-Identifier: MIT
#include "fake_clock_view.h"

namespace chrovant::testing {

namespace {

// Keeps what the code under test does to the view. A setter stores the new value in a field and
// appends one line to log, so a test can check both the end state and the order of the calls that
// led to it. The const queries answer from the same fields without logging, so they never disturb
// an expected log. The question and the save dialog take their answers from answerOk and savePath,
// which a test sets before it acts.
const char *labelName(Label label)
{
    switch (label) {
    case Label::Label1:
        return "Label1";
    case Label::Label2:
        return "Label2";
    case Label::Label5:
        return "Label5";
    case Label::Label6:
        return "Label6";
    }
    // Reached only by a value without a case above; a function that returns a value must not run
    // off its end.
    return "?";
}

const char *buttonName(Button button)
{
    return button == Button::Button1 ? "Button1" : "Button3";
}

const char *colourName(Colour colour)
{
    switch (colour) {
    case Colour::clBtnText:
        return "clBtnText";
    case Colour::clRed:
        return "clRed";
    case Colour::clBlue:
        return "clBlue";
    }
    return "?";
}

} // namespace

void FakeClockView::setText(Label label, std::string_view text)
{
    texts[label] = std::string(text);
    log.push_back(std::string(labelName(label)) + "=" + std::string(text));
}

void FakeClockView::setButton1Caption(std::string_view caption)
{
    caption1 = std::string(caption);
    log.push_back("Button1=" + caption1);
}

// The conditional yields the field itself, not a copy, so the assignment lands in button1On or
// button3On.
void FakeClockView::setEnabled(Button button, bool enabled)
{
    (button == Button::Button1 ? button1On : button3On) = enabled;
    log.push_back(std::string(buttonName(button)) + (enabled ? " enabled" : " disabled"));
}

void FakeClockView::setButton2Visible(bool visible)
{
    button2Visible = visible;
    log.push_back(visible ? "Button2 shown" : "Button2 hidden");
}

void FakeClockView::focus(Button button)
{
    focused = buttonName(button);
    log.push_back("focus " + focused);
}

void FakeClockView::setColour(Colour newColour)
{
    colour = newColour;
    log.push_back(std::string("colour ") + colourName(newColour));
}

void FakeClockView::setCaption(std::string_view caption)
{
    windowCaption = std::string(caption);
    log.push_back("caption " + windowCaption);
}

void FakeClockView::setTimer1Enabled(bool enabled)
{
    timerOn = enabled;
    log.push_back(enabled ? "Timer1=on" : "Timer1=off");
}

void FakeClockView::setTimer1Interval(int milliseconds)
{
    timerInterval = milliseconds;
    log.push_back("Timer1 interval " + std::to_string(milliseconds));
}

void FakeClockView::beep()
{
    ++beeps;
    log.push_back("beep");
}

bool FakeClockView::askOkCancel(std::string_view text, std::string_view caption)
{
    // Logs only "ask"; the wording goes to lastQuestion and lastQuestionCaption, so a test of the
    // call order need not repeat it.
    ++questions;
    lastQuestion = std::string(text);
    lastQuestionCaption = std::string(caption);
    log.push_back("ask");
    return answerOk;
}

void FakeClockView::closeMainWindow()
{
    closed = true;
    log.push_back("close");
}

void FakeClockView::appendToLapList(std::string_view text)
{
    // Adds no line break; the caller's text brings its own.
    lapList += text;
    log.push_back("lap append");
}

bool FakeClockView::lapListEndsAtLineStart() const
{
    // An empty list counts as a line start, and must be tested first, as back() on an empty string
    // is undefined.
    return lapList.empty() || lapList.back() == '\n' || lapList.back() == '\r';
}

void FakeClockView::clearLapList()
{
    lapList.clear();
    log.push_back("lap clear");
}

std::optional<std::string> FakeClockView::runSaveDialog()
{
    log.push_back("save dialog");
    return savePath;
}

std::string FakeClockView::text(Label label) const
{
    // find() instead of operator[], which would insert an entry and is not available in a const
    // method; a label not yet written reads as empty.
    const auto found = texts.find(label);
    return found == texts.end() ? std::string() : found->second;
}

std::vector<std::string> FakeClockView::readout() const
{
    return {text(Label::Label5), text(Label::Label2), text(Label::Label1)};
}

} // namespace chrovant::testing
