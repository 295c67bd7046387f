// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include "app/application.h"
#include "exception.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace chrovant::testing {
namespace {

struct ShownError {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Captures the error box that opens next, and closes it.
std::shared_ptr<ShownError> captureErrorBox()
{
    auto shown = std::make_shared<ShownError>();
    whenModalOpens<QMessageBox>([shown](QMessageBox *box) {
        *shown = ShownError{box->windowTitle(), box->text(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    return shown;
}

TEST(ErrorBoxTest, appendsAFullStopAfterLettersDigitsAndJapanese)
{
    struct Case {
        QString message;
        QString shown;
    };
    for (const Case &c : {Case{"Disk error", "Disk error."}, Case{"Error 42", "Error 42."},
                          Case{"ストリームへの書き込みエラー", "ストリームへの書き込みエラー."},
                          Case{"Already stopped.", "Already stopped."}, Case{"Nothing (!)", "Nothing (!)"}}) {
        const auto shown = captureErrorBox();
        app::Application::showException(c.message);
        EXPECT_EQ(shown->text, c.shown);
        EXPECT_EQ(shown->title, "Chrovant");
        EXPECT_EQ(shown->icon, QMessageBox::Critical);
    }
}

class ThrowingObject final : public QObject {
public:
    bool event(QEvent *) override { throw Exception("Broken handler"); }
};

// Errors escaping an event outside the wrapped handlers reach the same box.
TEST(ErrorBoxTest, errorEscapingAnyEventIsCaughtAtDispatch)
{
    ThrowingObject receiver;
    const auto shown = captureErrorBox();
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(shown->text, "Broken handler.");
}

class ErrorInHandlerTest : public WindowsFixture {};

TEST_F(ErrorInHandlerTest, failedSaveIsShownAndTheProgramGoesOn)
{
    // A name in a folder that does not exist: the dialog accepts it, the file
    // cannot be created.
    QTemporaryDir folder;
    const QString impossible = folder.filePath(QStringLiteral("missing/laps.csv"));
    whenModalOpens<QFileDialog>([&impossible](QFileDialog *dialog) {
        typeFileName(dialog, impossible);
        static_cast<QDialog *>(dialog)->accept();
    });
    const auto shown = captureErrorBox();
    mainButton("Button2")->setVisible(true);
    mainButton("Button2")->click();
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);

    // The path as the platform writes it, with backslashes on Windows.
    EXPECT_EQ(shown->text, "ファイル " + QDir::toNativeSeparators(impossible) + " を作成できません.");
    EXPECT_EQ(shown->title, "Chrovant");
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    mainButton("Button1")->setFocus();
    type(Qt::Key_Return);
    EXPECT_EQ(mainButton("Button1")->text(), "Stop");
}

} // namespace
} // namespace chrovant::testing
