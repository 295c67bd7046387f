// SPDX-License-Identifier: MIT
// Chrovant's entry point: the application object, the three windows, the
// event loop. Command-line arguments are not read.
#include "Unit1.h"
#include "app/application.h"
#include "app/japanese_face_check.h"
#include "app/launch_state.h"
#include "exception.h"
#include "forms.h"
#include "native/wayland_frames.h"
#include "native/x11_keyboard.h"
#include "native/x11_titles.h"

int main(int argc, char **argv)
{
    chrovant::native::skipOpenGlWhereTheCompositorDrawsFrames();
    chrovant::app::Application application(argc, argv);
    chrovant::native::reportOnlyRealKeyReleases();
    chrovant::native::writeTitlesWhole();
    chrovant::app::warnWithoutJapaneseFace();
    try {
        chrovant::createForms();
        chrovant::app::showAsLaunched(Form1);
        chrovant::app::Application::exec();
    } catch (const chrovant::Exception &error) {
        chrovant::app::Application::showException(QString::fromUtf8(error.what()));
    }
    chrovant::destroyForms();
    return 0;
}
