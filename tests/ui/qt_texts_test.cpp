// SPDX-License-Identifier: MIT
// Qt's own texts in the program's windows: the boxes, the save dialog and
// the text boxes' context menus speak Japanese whatever the locale.
#include "windows_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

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

// Sizes, types and dates in Japanese whatever the locale, in columns that
// show them whole.
TEST_F(QtTextsTest, saveDialogListsFilesInJapaneseInColumnsWideEnough)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile laps(folder.filePath(QStringLiteral("laps.csv")));
    ASSERT_TRUE(laps.open(QIODevice::WriteOnly));
    laps.write("1234");
    laps.close();

    QStringList file, subfolder;
    bool columnsFit = true;
    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(folder.path());
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QAbstractItemModel *list = view->model();
        const auto row = [&](const QString &name) {
            QStringList cells;
            const QModelIndexList found =
                list->match(list->index(0, 0, view->rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            for (int column = 0; !found.isEmpty() && column < 4; ++column) {
                cells << list->index(found.first().row(), column, view->rootIndex()).data().toString();
                const int needed = view->fontMetrics().horizontalAdvance(cells.last());
                columnsFit = columnsFit && view->header()->sectionSize(column) >= needed;
            }
            return cells;
        };
        if (QTest::qWaitFor([&] { return list->rowCount(view->rootIndex()) == 2; }))
            QTest::qWait(100); // the details, read after the names
        file = row(QStringLiteral("laps.csv"));
        subfolder = row(QStringLiteral("sub"));
        static_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[1], "4 バイト");
    EXPECT_EQ(file[2], "CSV ドキュメント");
    EXPECT_EQ(file[3], japanese.toString(QFileInfo(laps).lastModified(), QLocale::ShortFormat));
    ASSERT_EQ(subfolder.size(), 4);
    EXPECT_EQ(subfolder[2], "フォルダー");
    EXPECT_TRUE(columnsFit);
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
