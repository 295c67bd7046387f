// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "access/screen_reader_view.h"
#include "app/guarded.h"
#include "app/message_box.h"
#include "app/screen_on_while_counting.h"
#include "app/tick_timer.h"
#include "app/warning_beep.h"
#include "key_commands.h"
#include "keys/button_keys.h"
#include "keys/focus_mark.h"
#include "keys/show_keeping_keys.h"
#include "lap_log.h"
#include "layout/main_layout.h"
#include "readout.h"
#include "readout/readout_background.h"
#include "readout/readout_label.h"
#include "readout/spoken_readout.h"
#include "remote/driven_from_outside.h"
#include "run_control.h"
#include "spoken.h"
#include "tick_schedule.h"
#include "ui_TForm1.h"
#include "window/description_properties.h"
#include "window/full_screen.h"
#include "window/main_placement.h"
#include "window/outer_geometry.h"
#include "window/window_system.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

using namespace chrovant;
using chrovant::layout::kMaxWidth;
using chrovant::layout::kMinHeight;
using chrovant::layout::kMinWidth;
using chrovant::layout::layoutMainWindow;
using chrovant::readout::ReadoutLabel;

TForm1 *Form1 = nullptr;
ClockState clockState;
int layoutOffset = 0;

namespace {

const SystemClock systemClock;
const Clock *clockSource = &systemClock;

} // namespace

void setClock(const Clock &clock)
{
    clockSource = &clock;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()),
      m_tickTimer(new app::TickTimer(
          this, [](int period, bool seen) { return nextTickTiming(clockState, *clockSource, period, seen); })),
      PopupMenu1(new QMenu(this)), m_screenOn(std::make_unique<app::ScreenOnWhileCounting>(this))
{
    ui->setupUi(this);
    window::applyDescriptionProperties(this);
    for (ReadoutLabel *digits : {ui->Label1, ui->Label2, ui->Label5})
        window::useHalfWidthDigits(digits);
    m_tickTimer->paceBy({ui->Label1, ui->Label2, ui->Label5});
    readout::paintReadoutBackground(this, m_colour);

    // The description's size is an outer size, and the first layout settles
    // it at 7:3 before the window shows.
    const layout::WindowSize settled = layoutMainWindow({width(), height()}, false).settled;
    m_geometry = new window::OuterGeometry(this, QSize(settled.width, settled.height), QSize(kMinWidth, kMinHeight),
                                           QSize(kMaxWidth, QWIDGETSIZE_MAX));
    m_fullScreen = new window::FullScreen(this);
    m_placement = std::make_unique<window::MainPlacement>(this, m_geometry,
                                                          window::MainControls{ui->Label1, ui->Label2, ui->Label3,
                                                                               ui->Label4, ui->Label5, ui->Label6,
                                                                               ui->Button1, ui->Button2, ui->Button3});
    connect(m_geometry, &window::OuterGeometry::changed, this, app::guarded(this, &TForm1::FormResize));

    connect(m_tickTimer, &app::TickTimer::due, this, app::guarded(this, &TForm1::Timer1Timer));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ui->N1, ui->N2, ui->N3});
    if (window::isWayland()) {
        ui->N3->setEnabled(false);
        ui->N3->setToolTip(QStringLiteral("Wayland では手前に表示し続けることを許すプロトコルがありません"));
        PopupMenu1->setToolTipsVisible(true);
    }
    window::useContextMenu(this, PopupMenu1);
    connect(ui->N1, &QAction::triggered, this, app::guarded(this, &TForm1::N1Click));
    connect(ui->N2, &QAction::triggered, this, app::guarded(this, &TForm1::N2Click));
    connect(ui->N3, &QAction::triggered, this, app::guarded(this, &TForm1::N3Click));

    connect(ui->Button1, &QPushButton::clicked, this, app::guarded(this, &TForm1::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, app::guarded(this, &TForm1::Button2Click));
    connect(ui->Button3, &QPushButton::clicked, this, app::guarded(this, &TForm1::Button3Click));
    auto *keys = new keys::ButtonKeys({ui->Button1, ui->Button2, ui->Button3}, {ui->Button1, ui->Button2}, this);
    connect(keys, &keys::ButtonKeys::keyReleased, this, app::guarded(this, &TForm1::Button1KeyUp));
    auto *focusMark = new keys::FocusMark({ui->Button1, ui->Button2, ui->Button3}, this);

    // A screen reader meets the readout as one sentence, then the buttons
    // left to right, all in Japanese; never the key-code echo nor the mark.
    m_spokenReadout = new readout::SpokenReadout(this, {ui->Label5, ui->Label4, ui->Label2, ui->Label3, ui->Label1},
                                                 [this] { return spokenReadoutText(); });
    access::describeWindow(this, {m_spokenReadout, ui->Button1, ui->Button3, ui->Button2});
    access::hideFromScreenReaders(ui->Label6);
    access::hideFromScreenReaders(focusMark);
    setCaption(windowTitle().toStdString());
    setButton1Caption(ui->Button1->text().toStdString());
}

// QWidget's destructor hides the window, which must not reach this one's
// handlers once its own destructor has run.
TForm1::~TForm1()
{
    delete m_tickTimer;
}

ClockContext TForm1::context()
{
    return ClockContext{clockState, *this, *clockSource};
}

void TForm1::Timer1Timer()
{
    tick(context());
    m_tickTimer->arm();
}

void TForm1::Button1Click()
{
    button1Click(context());
}

void TForm1::Button1KeyUp(std::uint16_t key, bool ctrl)
{
    // Where the tick runs less often than every period (the watch's once a
    // second), a key first runs the tick it would have seen, so a lap
    // records the present as it does at every period.
    if (m_tickTimer->enabled() && !m_tickTimer->everyPeriod())
        Timer1Timer();
    dispatchKey(context(), key, ctrl);
}

void TForm1::FormShow()
{
    formShow(context());
}

void TForm1::Button2Click()
{
    // Keys act only on the main window's buttons, so Start keeps them while
    // the laps are shown, unless a finished countdown has disabled it.
    QPushButton *start = ui->Button1;
    if (start->isEnabled() && start->isVisibleTo(this)) {
        keys::showKeepingKeys(Form2, start);
        return;
    }
    Form2->setAttribute(Qt::WA_ShowWithoutActivating, false);
    window::showActive(Form2);
}

void TForm1::N1Click()
{
    window::showActive(Form3);
}

void TForm1::N2Click()
{
    m_fullScreen->toggle();
}

void TForm1::N3Click()
{
    emit keepAboveOthersChosen(ui->N3->isChecked());
}

void TForm1::showKeptAboveOthers(bool above)
{
    ui->N3->setChecked(above);
}

void TForm1::Button3Click()
{
    resetCount(context());
}

void TForm1::saveLapList()
{
    saveLaps(context());
}

WindowFacts TForm1::windowFacts() const
{
    return {ui->Button1->isEnabled(), ui->Button2->isVisibleTo(this)};
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt also reports a show when a minimised window is restored; the laps
    // are cleared only at the first one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, also while the lap or usage
    // window is open.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    FormDblClick();
}

// Runs whenever the window system reports a new outer size, frame or window
// state.
void TForm1::FormResize()
{
    const layout::MainLayout laidOut = m_placement->laidOut();
    layoutOffset = laidOut.layoutOffset;
    m_placement->apply(laidOut);
}

void TForm1::FormDblClick()
{
    if (m_fullScreen->leave())
        return;
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

QPushButton *TForm1::button(Button button) const
{
    return button == Button::Button1 ? ui->Button1 : ui->Button3;
}

ReadoutLabel *TForm1::readoutField(Label label) const
{
    switch (label) {
    case Label::Label1:
        return ui->Label1;
    case Label::Label2:
        return ui->Label2;
    case Label::Label5:
    case Label::Label6:
        break;
    }
    return ui->Label5;
}

void TForm1::setText(Label which, std::string_view text)
{
    if (which != Label::Label6) {
        readoutField(which)->setReadoutText(text);
        return;
    }
    const QString echo = QString::fromUtf8(text);
    if (echo != ui->Label6->text())
        ui->Label6->setText(echo);
}

std::string TForm1::button1Caption() const
{
    return ui->Button1->text().toStdString();
}

void TForm1::setButton1Caption(std::string_view caption)
{
    ui->Button1->setText(QString::fromUtf8(caption));
    ui->Button1->setAccessibleName(QString::fromUtf8(spokenCaption(caption)));
}

void TForm1::setEnabled(Button which, bool enabled)
{
    button(which)->setEnabled(enabled);
}

bool TForm1::button3Enabled() const
{
    return ui->Button3->isEnabled();
}

void TForm1::setButton2Visible(bool visible)
{
    ui->Button2->setVisible(visible);
}

// The main window takes the keys from another window of this program, never
// from another program: there the button gets the focus for when the user
// comes back, and the window asks for attention.
void TForm1::focus(Button which)
{
    QPushButton *target = button(which);
    if (!target->isEnabled() || !target->isVisibleTo(this))
        return;
    // A command from outside leaves the user where they are.
    if (!remote::drivenFromOutside()) {
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            activateWindow();
        else
            QApplication::alert(this);
    }
    target->setFocus(Qt::OtherFocusReason);
}

void TForm1::setColour(Colour colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    readout::paintReadoutBackground(this, colour);
}

void TForm1::setCaption(std::string_view caption)
{
    window::setTitle(this, QString::fromUtf8(caption));
    setAccessibleName(QString::fromUtf8(spokenCaption(caption)));
}

QString TForm1::spokenReadoutText() const
{
    const auto shown = [](const ReadoutLabel *field) { return field->text().toStdString(); };
    return QString::fromUtf8(spokenReadout(clockState.mode, shown(ui->Label5), shown(ui->Label2), shown(ui->Label1)));
}

void TForm1::setTimer1Enabled(bool enabled)
{
    const bool stopping = m_tickTimer->enabled() && !enabled;
    m_tickTimer->setEnabled(enabled);
    m_screenOn->setCounting(enabled);
    // Where the count stops or a countdown ends, never while it runs.
    if (stopping)
        m_spokenReadout->announce();
}

void TForm1::setTimer1Interval(int milliseconds)
{
    m_tickTimer->setPeriod(milliseconds);
}

void TForm1::beep()
{
    app::playWarningBeep();
    // A countdown that ends out of sight, the window minimised or behind
    // another program's, also shows on the taskbar until the user comes to
    // the window. An active window is left alone.
    QApplication::alert(this);
}

bool TForm1::askOkCancel(std::string_view text, std::string_view caption)
{
    return app::askOkCancel(this, QString::fromUtf8(text), QString::fromUtf8(caption));
}

void TForm1::closeMainWindow()
{
    close();
}

void TForm1::appendToLapList(std::string_view text)
{
    Form2->appendToLapList(QString::fromUtf8(text));
}

bool TForm1::lapListEndsAtLineStart() const
{
    return Form2->lapListEndsAtLineStart();
}

void TForm1::clearLapList()
{
    Form2->clearLapList();
}

std::string TForm1::lapListText() const
{
    return Form2->lapListText().toStdString();
}

std::optional<std::string> TForm1::runSaveDialog()
{
    return Form2->runSaveDialog();
}
