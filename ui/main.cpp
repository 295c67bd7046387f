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
#include "remote/command_process.h"
#include "remote/running_programs.h"

namespace {

// Turns argv into strings and parses them before any Qt application object exists, because the
// outcome decides which kind is made: a plain QCoreApplication to send a request, or the full
// Application for the windows. A parse error, help or a request ends in actAsCommand, whose result
// is the exit code. On the other path the order in main matters: the OpenGL choice comes before
// the Application, and the forms and commands are built in one try block and torn down after it,
// commands first.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int at = 0; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    return arguments;
}

// A wrong command line, --help, or a command for the running program.
int actAsCommand(const std::variant<chrovant::remote::CommandLine, chrovant::remote::CommandLineError> &parsed,
                 int argc, char **argv)
{
    using namespace chrovant::remote;
    prepareCommandProcess();
    if (const auto *wrong = std::get_if<CommandLineError>(&parsed)) {
        say(wrong->message);
        return 2;
    }
    const CommandLine &commandLine = std::get<CommandLine>(parsed);
    if (commandLine.help) {
        write(Stream::Output, helpText());
        return 0;
    }
    const QCoreApplication client(argc, argv);
    // A request is present here: main comes this way only for an error, help or a request, and the
    // first two have returned above.
    return sendToRunningProgram(*commandLine.request, runningProgramsFolder());
}

} // namespace

int main(int argc, char **argv)
{
    const auto parsed = chrovant::remote::parseCommandLine(argumentsOf(argc, argv));
    const auto *commandLine = std::get_if<chrovant::remote::CommandLine>(&parsed);
    // The null test comes first, as a failed parse leaves no CommandLine to look into.
    if (!commandLine || commandLine->help || commandLine->request)
        return actAsCommand(parsed, argc, argv);

    chrovant::native::skipOpenGlWhereTheCompositorDrawsFrames();
    chrovant::app::Application application(argc, argv);
    chrovant::native::reportOnlyRealKeyReleases();
    chrovant::native::writeTitlesWhole();
    chrovant::app::warnWithoutJapaneseFace();
    // Declared outside the try block so that the teardown below reaches it after an exception too;
    // it is still null if creating the forms threw.
    std::unique_ptr<chrovant::Commands> commands;
    try {
        chrovant::createForms();
        if (commandLine->onTop && !chrovant::keepFormsAboveOthers(true))
            chrovant::remote::say(QStringLiteral("Wayland ではウィンドウを手前に表示し続けられません (no Wayland "
                                                 "protocol lets a program keep its window above others)"));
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
