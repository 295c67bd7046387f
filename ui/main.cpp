// Chrovant's entry point: the application object, the three windows, the
// event loop. Command-line arguments are not read.
#include "Unit1.h"
#include "exception.h"
#include "forms.h"
#include "platform/application.h"
#include "platform/launch_state.h"
#include "platform/wayland_frames.h"

int main(int argc, char **argv)
{
    chrovant::platform::skipOpenGlWhereTheCompositorDrawsFrames();
    chrovant::platform::Application application(argc, argv);
    try {
        chrovant::createForms();
        chrovant::platform::showAsLaunched(Form1);
        chrovant::platform::Application::exec();
    } catch (const chrovant::Exception &error) {
        chrovant::platform::Application::showException(QString::fromUtf8(error.what()));
    }
    chrovant::destroyForms();
    return 0;
}
