// SPDX-License-Identifier: MIT
// Qt's own save dialog, the one the program shows on Linux.
#include "readout/readout_label.h"
#include "repaint_log.h"
#include "windows_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace chrovant::testing {
namespace {

// A regular file that nobody can open while the test holds a write lease on
// it: open(2) waits, as a read of /proc/kmsg or of a file on a hung network
// mount does, until the kernel breaks the lease (45 s by default). Its name
// has no extension, so only its contents could tell its type.
class LeasedFile {
public:
    explicit LeasedFile(const QString &path) : m_ignoredSignal(std::signal(SIGIO, SIG_IGN))
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("kernel log\n");
        file.close();
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        m_leased = m_fd >= 0 && ::fcntl(m_fd, F_SETLEASE, F_WRLCK) == 0;
    }
    ~LeasedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        std::signal(SIGIO, m_ignoredSignal); // the lease holder is told of openers by SIGIO
    }
    LeasedFile(const LeasedFile &) = delete;
    LeasedFile &operator=(const LeasedFile &) = delete;

    [[nodiscard]] bool leased() const { return m_leased; }
    // False once anyone has tried to open the file.
    [[nodiscard]] bool untouched() const { return ::fcntl(m_fd, F_GETLEASE) == F_WRLCK; }

private:
    void (*m_ignoredSignal)(int);
    int m_fd = -1;
    bool m_leased = false;
};

class SaveDialogTest : public WindowsFixture {};

TEST_F(SaveDialogTest, readoutTicksWhileTheDialogShowsAFileThatCannotBeOpened)
{
    QTemporaryDir folder;
    const LeasedFile blocking(folder.filePath(QStringLiteral("kmsg")));
    if (!blocking.leased())
        GTEST_SKIP() << "this file system gives no leases, so no file here blocks its openers";

    type(Qt::Key_Return); // the count runs
    QStringList shownBefore;
    QStringList shownAfter;
    std::size_t repaints = 0;
    whenModalOpens<QFileDialog>([&](QFileDialog *dialog) {
        auto *files = dialog->findChild<QFileSystemModel *>();
        QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
        dialog->setDirectory(folder.path());
        EXPECT_TRUE(loaded.wait());
        QApplication::processEvents(); // the dialog names and draws the files

        const RepaintLog repainted(readoutField("Label2"));
        shownBefore = readout();
        clock.advanceMs(1'000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return readout() != shownBefore; }));
        shownAfter = readout();
        repaints = repainted.rects.size();
        static_cast<QDialog *>(dialog)->reject();
    });
    QTest::mouseClick(Form2->findChild<QPushButton *>("Button2"), Qt::LeftButton);

    EXPECT_TRUE(blocking.untouched()) << "the dialog opened a file of the folder it shows";
    EXPECT_EQ(shownAfter.value(1).toInt(), shownBefore.value(1).toInt() + 1);
    EXPECT_GT(repaints, 0u);
}

// Sizes, types and dates in Japanese whatever the locale, in columns that
// show them whole.
TEST_F(SaveDialogTest, listsFilesInJapaneseInColumnsWideEnough)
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

} // namespace
} // namespace chrovant::testing
