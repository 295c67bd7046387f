// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace chrovant::testing {
namespace {

class LapWindowTest : public WindowsFixture {
protected:
    // Clicks 保存 and answers the dialog with a file type and a typed name.
    void saveAs(int fileType, const QString &typedName)
    {
        whenModalOpens<QFileDialog>([this, fileType, typedName](QFileDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "ラップタイムの保存");
            dialog->setDirectory(folder.path());
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            while (types->currentIndex() < fileType)
                QTest::keyClick(types, Qt::Key_Down);
            typeFileName(dialog, typedName);
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    }

    [[nodiscard]] QByteArray savedBytes(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir folder;
};

TEST_F(LapWindowTest, savesTheUsersEditsInCodePage932)
{
    type(Qt::Key_L);
    mainButton("Button2")->click();
    QPlainTextEdit *memo = lapMemo();
    memo->moveCursor(QTextCursor::End);
    QInputMethodEvent composed; // Japanese arrives committed by the input method
    composed.setCommitString(QStringLiteral("計測\u00A0"));
    QApplication::sendEvent(memo, &composed);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier); // a line break within the paragraph
    QTest::keyClick(memo, Qt::Key_1);
    QString question;
    whenModalOpens<QMessageBox>([&question](QMessageBox *box) {
        question = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    saveAs(0, QStringLiteral("laps"));
    // The no-break space has no code in code page 932: the save names it, and
    // on OK writes it as "?".
    EXPECT_TRUE(question.contains(QStringLiteral("「\u00A0」"))) << question.toStdString();
    EXPECT_EQ(savedBytes("laps.csv"), QByteArray("0 , 0 , 0 , 0\r\n\x8C\x76\x91\xAA?\r\n1"));
}

// Where the document ends tells whether the next lap needs a line break
// first: a paragraph's end and a line separator both are one.
TEST_F(LapWindowTest, lapFollowsTheLastLineAsTheDocumentEnds)
{
    struct Case {
        QString typed;
        QString after;
    };
    for (const Case &c :
         {Case{"", "0 , 0 , 0 , 0\r\n"}, Case{"note", "note\r\n0 , 0 , 0 , 0"},
          Case{"note\n", "note\r\n0 , 0 , 0 , 0\r\n"}, Case{"note\u2028", "note\r\n0 , 0 , 0 , 0\r\n"}}) {
        lapMemo()->setPlainText(c.typed);
        type(Qt::Key_L);
        EXPECT_EQ(Form2->lapListText(), c.after);
    }
}

// The laps the program writes are not the user's edits: Ctrl+Z takes back
// what the user typed since, and never a recorded lap or a clearing.
TEST_F(LapWindowTest, undoTakesBackTypingButNoRecordedLapNorClearing)
{
    const auto typeInMemo = [](std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers modifiers = {}) {
        Form2->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
        lapMemo()->setFocus();
        lapMemo()->moveCursor(QTextCursor::End);
        for (const Qt::Key key : keys)
            type(key, modifiers);
    };
    const auto recordLapFromMainWindow = [] {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        mainButton("Button1")->setFocus();
        type(Qt::Key_L);
    };
    const std::initializer_list<Qt::Key> undoMany{Qt::Key_Z, Qt::Key_Z, Qt::Key_Z, Qt::Key_Z, Qt::Key_Z, Qt::Key_Z};

    type(Qt::Key_L);
    mainButton("Button2")->click();
    typeInMemo({Qt::Key_A, Qt::Key_B});
    recordLapFromMainWindow();
    typeInMemo({Qt::Key_C});
    EXPECT_EQ(Form2->lapListText(), "0 , 0 , 0 , 0\r\nab\r\n0 , 0 , 0 , 0c");
    typeInMemo(undoMany, Qt::ControlModifier);
    EXPECT_EQ(Form2->lapListText(), "0 , 0 , 0 , 0\r\nab\r\n0 , 0 , 0 , 0");

    whenModalOpens<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    mainButton("Button1")->setFocus();
    type(Qt::Key_R);
    ASSERT_EQ(Form2->lapListText(), "");
    typeInMemo(undoMany, Qt::ControlModifier);
    EXPECT_EQ(Form2->lapListText(), "");
}

TEST_F(LapWindowTest, nameWithoutExtensionTakesTheChosenTypeAndIsProposedNextTime)
{
    type(Qt::Key_L);
    saveAs(1, QStringLiteral("first"));
    EXPECT_EQ(savedBytes("first.txt"), QByteArray("0 , 0 , 0 , 0\r\n"));

    // The type proposed next is seen in what is saved when the user keeps it.
    whenModalOpens<QFileDialog>([this](QFileDialog *dialog) {
        EXPECT_EQ(dialog->selectedFiles().value(0), folder.filePath("first.txt"));
        typeFileName(dialog, QStringLiteral("second"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    EXPECT_EQ(savedBytes("second.txt"), QByteArray("0 , 0 , 0 , 0\r\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath("second.csv")));
}

TEST_F(LapWindowTest, cancelledSaveWritesNothing)
{
    type(Qt::Key_L);
    whenModalOpens<QFileDialog>([](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
} // namespace chrovant::testing
