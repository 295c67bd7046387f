// SPDX-License-Identifier: MIT
// Chrovant's entry point: with a command on its command line it hands the
// command to the running program and ends; otherwise the application
// object, the three windows, the event loop.
#include "Unit1.h"
#include "app/application.h"
#include "app/japanese_face_check.h"
#include "app/launch_state.h"
#include "commands.h"
#include "exception.h"
#include "forms.h"
#include "native/wayland_frames.h"
#include "native/x11_keyboard.h"
#include "native/x11_titles.h"
#include "remote/command_client.h"
#include "remote/command_line.h"

#include <cstdio>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int at = 0; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    const auto parsed = chrovant::remote::parseCommandLine(argumentsOf(argc, argv));
    if (const auto *wrong = std::get_if<chrovant::remote::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "chrovant: %s\n", wrong->message.toLocal8Bit().constData());
        return 2;
    }
    const auto &commandLine = std::get<chrovant::remote::CommandLine>(parsed);
    if (commandLine.help) {
        std::fputs(chrovant::remote::helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.request) {
        const QCoreApplication client(argc, argv);
        return chrovant::remote::sendToRunningProgram(*commandLine.request);
    }

    chrovant::native::skipOpenGlWhereTheCompositorDrawsFrames();
    chrovant::app::Application application(argc, argv);
    chrovant::native::reportOnlyRealKeyReleases();
    chrovant::native::writeTitlesWhole();
    chrovant::app::warnWithoutJapaneseFace();
    std::unique_ptr<chrovant::Commands> commands;
    try {
        chrovant::createForms();
        if (commandLine.onTop && !Form1->keepAboveOthers(true))
            std::fputs("chrovant: Wayland ではウィンドウを手前に表示し続けられません (no Wayland protocol lets a "
                       "program keep its window above others)\n",
                       stderr);
        commands = std::make_unique<chrovant::Commands>();
        chrovant::app::showAsLaunched(Form1);
        chrovant::app::Application::exec();
    } catch (const chrovant::Exception &error) {
        chrovant::app::Application::showException(QString::fromUtf8(error.what()));
    }
    commands.reset();
    chrovant::destroyForms();
    return 0;
}
