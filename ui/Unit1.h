// SPDX-License-Identifier: MIT
// The main window, TForm1: the readout, the three buttons, the timer and the
// context menu. Its handlers pass every event to the clock logic, which
// reaches back through this window's ClockView.
#pragma once

#include "clock_context.h"
#include "remote_command.h"

#include <QWidget>

#include <memory>
#include <string>

class QMenu;
class QPushButton;

namespace chrovant::app {
class ScreenOnWhileCounting;
class TickTimer;
} // namespace chrovant::app
namespace chrovant::readout {
class ReadoutLabel;
class SpokenReadout;
} // namespace chrovant::readout
namespace chrovant::window {
class FullScreen;
class MainPlacement;
class OuterGeometry;
} // namespace chrovant::window

namespace Ui {
class TForm1;
}

class TForm1 final : public QWidget, public chrovant::ClockView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The clock logic's view of this program: this window, its state, its clock.
    [[nodiscard]] chrovant::ClockContext context();

    void Timer1Timer();
    void Button1Click();
    void FormResize();
    void FormDblClick();
    void Button1KeyUp(std::uint16_t key, bool ctrl);
    void FormShow();
    void Button2Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void Button3Click();
    // The lap window's save, which needs the clock's view of the program.
    void saveLapList();
    // Shows in the context menu whether the windows are kept above others.
    void showKeptAboveOthers(bool above);
    // What the window shows that the clock logic does not read itself.
    [[nodiscard]] chrovant::WindowFacts windowFacts() const;

    void setText(chrovant::Label label, std::string_view text) override;
    [[nodiscard]] std::string button1Caption() const override;
    void setButton1Caption(std::string_view caption) override;
    void setEnabled(chrovant::Button button, bool enabled) override;
    [[nodiscard]] bool button3Enabled() const override;
    void setButton2Visible(bool visible) override;
    void focus(chrovant::Button button) override;
    void setColour(chrovant::Colour colour) override;
    void setCaption(std::string_view caption) override;
    void setTimer1Enabled(bool enabled) override;
    void setTimer1Interval(int milliseconds) override;
    void beep() override;
    [[nodiscard]] bool askOkCancel(std::string_view text, std::string_view caption) override;
    void closeMainWindow() override;
    void appendToLapList(std::string_view text) override;
    [[nodiscard]] bool lapListEndsAtLineStart() const override;
    void clearLapList() override;
    [[nodiscard]] std::string lapListText() const override;
    [[nodiscard]] std::optional<std::string> runSaveDialog() override;

signals:
    // The user chose to keep the windows above other programs' windows, or
    // no longer.
    void keepAboveOthersChosen(bool above);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QPushButton *button(chrovant::Button button) const;
    [[nodiscard]] chrovant::readout::ReadoutLabel *readoutField(chrovant::Label label) const;
    [[nodiscard]] QString spokenReadoutText() const;

    std::unique_ptr<Ui::TForm1> ui;
    chrovant::app::TickTimer *m_tickTimer;
    QMenu *PopupMenu1;
    chrovant::window::OuterGeometry *m_geometry;
    chrovant::window::FullScreen *m_fullScreen;
    chrovant::readout::SpokenReadout *m_spokenReadout;
    std::unique_ptr<chrovant::app::ScreenOnWhileCounting> m_screenOn;
    std::unique_ptr<chrovant::window::MainPlacement> m_placement;
    chrovant::Colour m_colour = chrovant::Colour::clBtnText;
    bool m_shown = false;
};

// The one main window and the clock state its handlers work on.
extern TForm1 *Form1;
extern chrovant::ClockState clockState;
// The readout block's vertical offset, for the maximised layout.
extern int layoutOffset;

// The clock the handlers read; tests put a settable one in its place.
void setClock(const chrovant::Clock &clock);
