// SPDX-License-Identifier: MIT
#include "qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

namespace chrovant::app {

void installJapaneseQtTexts(QCoreApplication &application)
{
    // "qt_ja" names the catalogues of each Qt module in turn. The program
    // may carry them itself, where the system has no Qt of its own.
    auto *translator = new QTranslator(&application);
    const QString carried = QStringLiteral(":/qt-translations");
    const QString folder = QFileInfo::exists(carried) ? carried : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qt_ja"), folder)) {
        // The program still works, with Qt's texts in English.
        qWarning("Qt's Japanese translations are missing from %s", qUtf8Printable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace chrovant::app
