// SPDX-License-Identifier: MIT
// Qt's own texts in Japanese: the save dialog, the buttons of the question
// and error boxes, the text boxes' context menus.
#pragma once

class QCoreApplication;

namespace chrovant::app {

// Loads Qt's Japanese translations whatever the user's locale, since the
// whole interface is Japanese.
void installJapaneseQtTexts(QCoreApplication &application);

} // namespace chrovant::app
