// SPDX-License-Identifier: MIT
#include "readout/readout_label.h"
#include "repaint_log.h"
#include "windows_fixture.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace
} // namespace chrovant::testing
