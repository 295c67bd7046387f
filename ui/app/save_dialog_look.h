// SPDX-License-Identifier: MIT
// The save dialog that the platform's users know: Windows' own on Windows,
// Qt's own with a Japanese file list elsewhere.
#pragma once

class QAbstractFileIconProvider;
class QFileDialog;

namespace chrovant::app {

// Called once on a new dialog; icons serves Qt's own dialog and outlives it.
void lookAsThePlatformsSaveDialog(QFileDialog *dialog, QAbstractFileIconProvider *icons);

} // namespace chrovant::app
