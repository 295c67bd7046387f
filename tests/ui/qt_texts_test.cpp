// SPDX-License-Identifier: MIT
// Qt's own texts in the program's windows: the boxes, the save dialog and
// the text boxes' context menus speak Japanese whatever the locale.
#include "windows_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace chrovant::testing {
namespace {

class QtTextsTest : public WindowsFixture {};

TEST_F(QtTextsTest, questionBoxButtonsAreJapanese)
{
    QString cancel;
    whenModalOpens<QMessageBox>([&cancel](QMessageBox *box) {
        cancel = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    type(Qt::Key_L);
    type(Qt::Key_R); // offers to clear the laps
    EXPECT_EQ(cancel, "キャンセル");
}

// The type names are alike up to their parentheses, which a native dialog
// may cut off.
TEST_F(QtTextsTest, saveDialogIsJapaneseAndTellsTheFileTypesApart)
{
    QString accept;
    QStringList types;
    whenModalOpens<QFileDialog>([&accept, &types](QFileDialog *dialog) {
        accept = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text();
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < combo->count(); ++i)
            types << combo->itemText(i);
        static_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    EXPECT_EQ(accept, "保存(&S)");
    EXPECT_EQ(types, (QStringList{"テキストファイル(CSV)", "テキストファイル(TXT)"}));
}

TEST_F(QtTextsTest, lapListContextMenuIsJapanese)
{
    const std::unique_ptr<QMenu> menu(lapMemo()->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_TRUE(menu->actions().first()->text().startsWith("元に戻す"))
        << menu->actions().first()->text().toStdString();
}

} // namespace
} // namespace chrovant::testing
