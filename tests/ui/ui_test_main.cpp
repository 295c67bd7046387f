// SPDX-License-Identifier: MIT
// Window tests need one application object for the whole run; they draw on
// Qt's offscreen platform unless told otherwise. Qt for Windows is built
// without it (it needs FreeType): there they run on the system's own, and
// answer Qt's own save dialog where the program shows Windows', whose
// controls are no widgets a test could reach.
#include "app/application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    chrovant::app::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
