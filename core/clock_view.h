// SPDX-License-Identifier: MIT
// Everything the clock logic does to the windows. The main window carries out
// the readout, buttons, colour, timer and questions; the lap window the lap list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chrovant {

enum class Label {
    Label1, // right readout field
    Label2, // middle readout field
    Label5, // left readout field
    Label6, // hidden key-code echo
};

enum class Button {
    Button1, // Start/Stop
    Button3, // Reset
};

enum class Colour {
    clBtnText,
    clRed,
    clBlue,
};

// Texts are UTF-8. A write that changes nothing must not cause a repaint: the
// tick writes every field up to 100 times a second.
class ClockView {
public:
    virtual ~ClockView() = default;

    virtual void setText(Label label, std::string_view text) = 0;
    [[nodiscard]] virtual std::string button1Caption() const = 0;
    virtual void setButton1Caption(std::string_view caption) = 0;
    virtual void setEnabled(Button button, bool enabled) = 0;
    [[nodiscard]] virtual bool button3Enabled() const = 0;
    virtual void setButton2Visible(bool visible) = 0;
    // Also activates the main window; does nothing if the button is disabled or hidden.
    virtual void focus(Button button) = 0;
    virtual void setColour(Colour colour) = 0;
    virtual void setCaption(std::string_view caption) = 0;
    virtual void setTimer1Enabled(bool enabled) = 0;
    virtual void setTimer1Interval(int milliseconds) = 0;
    // The end of a countdown: the warning sound, and where the main window
    // is not the active one, a request for the user's attention. Returns at
    // once and never fails, also where there is no sound.
    virtual void beep() = 0;
    // Modal OK/Cancel question with OK as default; true for OK.
    [[nodiscard]] virtual bool askOkCancel(std::string_view text, std::string_view caption) = 0;
    virtual void closeMainWindow() = 0;

    // The lap list: the lap window's text, lines separated by CR LF. A lap
    // costs the same however long the list is, so adding to it and finding
    // how it ends do not read it whole.
    virtual void appendToLapList(std::string_view text) = 0;
    // True where the list is empty or ends with a line break.
    [[nodiscard]] virtual bool lapListEndsAtLineStart() const = 0;
    virtual void clearLapList() = 0;
    [[nodiscard]] virtual std::string lapListText() const = 0;
    // The chosen file's full path, or nothing when the user cancelled.
    [[nodiscard]] virtual std::optional<std::string> runSaveDialog() = 0;
};

} // namespace chrovant
