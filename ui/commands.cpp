// SPDX-License-Identifier: MIT
#include "commands.h"

#include "Unit1.h"
#include "app/guarded.h"
#include "remote/application_bus.h"
#include "remote/command_server.h"
#include "remote/running_programs.h"
#include "window/window_system.h"

#include <QGuiApplication>
#include <QTimer>

namespace chrovant {

namespace {

remote::CommandTarget mainWindowTarget()
{
    return {
        [](const Request &request) { return Form1->commandRefusal(request); },
        app::guarded(Form1, &TForm1::runCommand),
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
