// SPDX-License-Identifier: MIT
// The save dialog's list of files in Japanese whatever the user's locale,
// with columns wide enough to read: Qt's file list writes sizes and dates in
// the system's locale, and opens its columns narrower than Japanese needs.
#pragma once

class QFileDialog;

namespace chrovant::app {

void showFileDetailsInJapanese(QFileDialog *dialog);

} // namespace chrovant::app
