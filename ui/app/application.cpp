// SPDX-License-Identifier: MIT
#include "application.h"

#include "qt_translations.h"
#include "window/description_properties.h"

#include <QMessageBox>

#include <exception>

// Outside any namespace, as Q_INIT_RESOURCE requires; the icons live in a
// static library, which Qt cannot register by itself.
static void registerResources()
{
    Q_INIT_RESOURCE(chrovant);
}

namespace chrovant::app {

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size));
    return icon;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(kTitle);
    // The interface is Japanese whatever the locale: Qt's own texts that
    // follow the default locale, such as the file types' names, too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // A readout field the X server draws is a native window of its own; the
    // widgets around it stay Qt's.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setDesktopFileName(QStringLiteral("chrovant"));
    registerResources();
    setWindowIcon(programIcon());
    window::installFontSubstitutes();
    installJapaneseQtTexts(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showException(QString::fromUtf8(error.what()));
    }
    return false;
}

void Application::showException(const QString &message)
{
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kTitle), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace chrovant::app
