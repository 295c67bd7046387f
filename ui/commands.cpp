// SPDX-License-Identifier: MIT
#include "commands.h"

#include "Unit1.h"
#include "Unit2.h"
#include "app/guarded.h"
#include "remote/application_bus.h"
#include "remote/command_server.h"
#include "remote/driven_from_outside.h"
#include "remote/running_programs.h"
#include "window/window_system.h"

#include <QApplication>
#include <QTimer>

namespace chrovant {

namespace {

std::optional<QString> mainWindowRefusal(const Request &request)
{
    // Keys reach no window behind a question box or the save dialog.
    if (QApplication::activeModalWidget())
        return QStringLiteral("先に開いているダイアログに答えてください (answer the open dialog first)");
    if (const std::optional<std::string_view> why = refusal(request, *Form1, Form1->windowFacts()))
        return QString::fromUtf8(*why);
    return std::nullopt;
}

// The show-laps button as a command presses it: the laps above the main
// window, the user's focus left where it is.
void showLapsLeavingFocus()
{
    Form2->setAttribute(Qt::WA_ShowWithoutActivating);
    Form2->show();
    window::raiseWithoutActivating(Form2);
}

// As a person would on the main window, the user staying in the program
// they are in.
void runOnMainWindow(const Request &request)
{
    remote::driveFromOutside([&request] {
        for (const Stroke &stroke : strokesFor(request, clockState)) {
            switch (stroke.kind) {
            case Stroke::Kind::KeyRelease:
                Form1->Button1KeyUp(stroke.key, stroke.ctrl);
                break;
            case Stroke::Kind::ClickStart:
                Form1->Button1Click();
                break;
            case Stroke::Kind::ClickShowLaps:
                showLapsLeavingFocus();
                break;
            }
        }
    });
}

remote::CommandTarget mainWindowTarget()
{
    return {
        mainWindowRefusal,
        app::guarded(runOnMainWindow),
        [] { window::showActive(Form1); },
    };
}

} // namespace

Commands::Commands()
    : m_server(std::make_unique<remote::CommandServer>(mainWindowTarget(), nullptr)),
      m_bus(remote::makeApplicationBus(mainWindowTarget()))
{
    // After the first frame: a user who never sends a command waits for nothing.
    QTimer::singleShot(0, m_server.get(), [this] {
        m_server->listen(remote::runningProgramsFolder());
        m_bus->join();
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_server.get(),
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             markUsed();
                     });
}

Commands::~Commands() = default;

void Commands::markUsed()
{
    m_server->markUsed();
    m_bus->markUsed();
}

} // namespace chrovant
