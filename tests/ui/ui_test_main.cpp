// SPDX-License-Identifier: MIT
// Window tests need one application object for the whole run; they draw on
// Qt's offscreen platform unless told otherwise.
#include "app/application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    chrovant::app::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
