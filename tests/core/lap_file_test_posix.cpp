// SPDX-License-Identifier: MIT
// Saving the lap list where POSIX links, permissions, users and mounts decide
// what may be replaced.
#include "exception.h"
#include "file_writer.h"
#include "lap_file_fixture.h"
#include "lap_log.h"
#include "small_file_system.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace chrovant::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Writes the file as an ordinary user, whom folder permissions stop as they
// do not stop root: in a child process that gives up root for nobody where
// the test runs as root. Returns the error text, or nothing where the child
// could not act as that user.
std::optional<std::string> writeAsOrdinaryUser(const fs::path &path, std::string_view bytes)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const bool root = ::geteuid() == 0;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        if (::access(path.parent_path().c_str(), X_OK) != 0)
            ::_exit(3);
        std::string error;
        try {
            writeFileReplacing(path.string(), bytes);
        } catch (const Exception &thrown) {
            error = thrown.what();
        }
        const bool told = ::write(channel[1], error.data(), error.size()) == static_cast<std::ptrdiff_t>(error.size());
        ::_exit(told ? 0 : 4);
    }
    ::close(channel[1]);
    std::string error;
    char buffer[256];
    for (std::ptrdiff_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return error;
}

// Writes the bytes with each 4 KiB block of zeros left a hole, as a file
// written out of order may be.
bool writeWithHoles(const fs::path &path, std::string_view bytes)
{
    constexpr std::size_t kBlock = 4'096;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    for (std::size_t at = 0; written && at < bytes.size(); at += kBlock) {
        const std::string_view block = bytes.substr(at, kBlock);
        written = block.find_first_not_of('\0') == std::string_view::npos ||
                  ::pwrite(fd, block.data(), block.size(), static_cast<off_t>(at)) ==
                      static_cast<std::ptrdiff_t>(block.size());
    }
    written = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return ::close(fd) == 0 && written;
}

// A copy that shares the file's blocks until either is written.
bool shareBlocks(const fs::path &file, const fs::path &copy)
{
    const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const bool shared = from >= 0 && to >= 0 && ::ioctl(to, FICLONE, from) == 0;
    for (const int fd : {from, to})
        if (fd >= 0)
            ::close(fd);
    return shared;
}

// Compared whole, but told apart without printing megabytes of laps.
::testing::AssertionResult holds(const fs::path &path, const std::string &expected)
{
    const std::string kept = readBytes(path);
    if (kept == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.filename() << " holds " << kept.size() << " other bytes where "
                                         << expected.size() << " were expected";
}

std::string lapLines(int count)
{
    std::string lines;
    for (int lap = 0; lap < count; ++lap)
        lines += lapLine(DecodedTime{0, static_cast<std::uint16_t>(lap / 60), static_cast<std::uint16_t>(lap % 60),
                                     static_cast<std::uint16_t>(lap * 7 % 1000)}) +
                 "\r\n";
    return lines;
}

TEST_F(LapFileTest, replacingKeepsPermissionsAndFollowsLinks)
{
    const fs::path file = folder / "kept.csv";
    writeBytes(file, "old contents");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.csv";
    fs::create_symlink("kept.csv", link);

    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    EXPECT_EQ(save(link.string()), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(file), "0 , 0 , 1 , 0\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"kept.csv", "link.csv"}));
}

TEST_F(LapFileTest, danglingLinkCreatesItsTarget)
{
    fs::create_symlink("new.csv", folder / "dangling.csv");
    f.view.lapList = "x";
    EXPECT_EQ(save((folder / "dangling.csv").string()), "");
    EXPECT_EQ(readBytes(folder / "new.csv"), "x");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.csv"));
}

TEST_F(LapFileTest, fullDiskInPlaceReportsWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here, nor any device that fails every write as a full disk does";
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    EXPECT_EQ(save("/dev/full"), "ストリームへの書き込みエラー");
}

// A named pipe takes the laps where something reads it; without a reader the
// save cannot create the file and says so at once, rather than wait.
TEST_F(LapFileTest, namedPipeWithoutReaderCannotBeCreatedAndDoesNotWait)
{
    const fs::path pipe = folder / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    for (const bool withReader : {true, false}) {
        const int reader = withReader ? ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        std::future<std::string> saved = std::async(std::launch::async, [this, &pipe] { return save(pipe); });
        const bool returned = saved.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // A reader lets a save that waits for one go, so the test ends.
        const int released = returned ? -1 : ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const std::string error = saved.get();
        EXPECT_TRUE(returned) << "the save waited for a reader";
        if (withReader) {
            EXPECT_EQ(error, "");
            char bytes[64] = {};
            EXPECT_EQ(::read(reader, bytes, sizeof bytes), 15);
            EXPECT_STREQ(bytes, "0 , 0 , 1 , 0\r\n");
        } else {
            EXPECT_EQ(error, cannotCreateMessage(utf8(pipe)));
        }
        for (const int fd : {reader, released})
            if (fd >= 0)
                ::close(fd);
    }
}

// A reader that leaves while the laps are still on their way: the save
// reports a write error, and the program lives on.
TEST_F(LapFileTest, namedPipeWhoseReaderLeavesReportsWriteError)
{
    const fs::path pipe = folder / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string laps;
    while (laps.size() < 1'000'000) // more than any pipe holds
        laps += "0 , 0 , 1 , 0\r\n";
    f.view.lapList = laps;
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::future<std::string> saved = std::async(std::launch::async, [this, &pipe] { return save(pipe); });
    char first[16] = {};
    while (::read(reader, first, sizeof first) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(reader);
    EXPECT_EQ(saved.get(), "ストリームへの書き込みエラー");
}

// On a full disk the user's file in a folder that takes no new file is
// written in place only where every block its new content goes into is the
// file's or reserved for it. The old length promises no blocks, as a file
// with holes holds fewer, so a file system that reserves none is trusted
// with no content at all. Otherwise the save is refused and the old file
// stays whole.
TEST_F(LapFileTest, fullDiskInPlaceKeepsTheOldFileWhereTheNewDoesNotFit)
{
    struct Disk {
        SmallFileSystem::Kind kind;
        const char *name;
        bool reserves;
    };
    const std::vector<Disk> disks{
        {SmallFileSystem::Kind::tmpfs, "tmpfs", true},
        {SmallFileSystem::Kind::ext4, "ext4", true},
        {SmallFileSystem::Kind::ext2, "ext2", false},
    };
    struct Case {
        const char *name;
        std::string old;
        std::string bytes;
        bool refusedWhereReserved;
    };
    const std::string old = std::string(2'198, '#') + "\r\n";
    // Its first block written, the next two a hole.
    const std::string holed = std::string(4'096, '#') + std::string(8'192, '\0') + "\r\n";
    const std::vector<Case> cases{
        {"shorter.csv", old, lapLines(1), false},
        {"longer-within-its-last-block.csv", old, lapLines(180), false},
        {"longer-by-blocks-the-disk-lacks.csv", old, lapLines(500), true},
        {"shorter-but-into-a-hole.csv", holed, lapLines(300), true},
    };
    std::string unavailable;
    for (const Disk &disk : disks) {
        const fs::path mounted = folder / disk.name;
        fs::create_directory(mounted);
        const SmallFileSystem small(mounted, disk.kind);
        if (small.unavailable()) {
            unavailable += std::string(" ") + disk.name + ": " + *small.unavailable() + ";";
            continue;
        }
        for (const Case &c : cases) {
            ASSERT_TRUE(writeWithHoles(mounted / c.name, c.old)) << disk.name << ' ' << c.name;
            ASSERT_EQ(::chown((mounted / c.name).c_str(), kNobody, kNobody), 0);
        }
        small.fill();

        for (const Case &c : cases) {
            const std::optional<std::string> error = writeAsOrdinaryUser(mounted / c.name, c.bytes);
            if (!error)
                GTEST_SKIP() << "cannot write as an ordinary user here (uid " << kNobody << ")";
            const bool refused = c.refusedWhereReserved || !disk.reserves;
            EXPECT_EQ(*error, refused ? kWriteErrorMessage : "") << disk.name << ' ' << c.name;
            EXPECT_TRUE(holds(mounted / c.name, refused ? c.old : c.bytes)) << disk.name << ' ' << c.name;
        }
    }
    if (!unavailable.empty())
        GTEST_SKIP() << "no small file system to fill:" << unavailable;
}

// On a copy-on-write file system an overwrite takes new blocks. Where the
// file system unshares and reserves them first (XFS) the save goes ahead,
// and the copy that shared them keeps the old laps; where it cannot, or the
// disk lacks the room, the save is refused and the old file stays whole,
// rather than stop part-way through the new laps.
TEST_F(LapFileTest, fullCopyOnWriteDiskInPlaceSavesOnlyWhereTheNewBlocksAreReserved)
{
    struct Case {
        const char *name;
        SmallFileSystem::Kind kind;
        std::size_t leftFree;
        bool refused;
    };
    const std::vector<Case> cases{
        {"btrfs", SmallFileSystem::Kind::btrfs, 1'000'000, true},
        {"xfs-with-too-little-room", SmallFileSystem::Kind::xfs, 1'000'000, true},
        // XFS asks for the range's room twice over while it unshares.
        {"xfs-with-room", SmallFileSystem::Kind::xfs, 8'000'000, false},
    };
    const std::string old(2'000'000, '#');
    const std::string laps = lapLines(100'000);
    std::string unavailable;
    for (const Case &c : cases) {
        const fs::path mounted = folder / c.name;
        fs::create_directory(mounted);
        const SmallFileSystem disk(mounted, c.kind);
        if (disk.unavailable()) {
            unavailable += std::string(" ") + c.name + ": " + *disk.unavailable() + ";";
            continue;
        }
        const fs::path file = mounted / "laps.csv";
        const fs::path copy = mounted / "copy.csv";
        writeBytes(file, old);
        ASSERT_TRUE(shareBlocks(file, copy)) << c.name;
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        disk.fill(c.leftFree);

        const std::optional<std::string> error = writeAsOrdinaryUser(file, laps);
        if (!error)
            GTEST_SKIP() << "cannot write as an ordinary user here (uid " << kNobody << ")";
        EXPECT_EQ(*error, c.refused ? kWriteErrorMessage : "") << c.name;
        EXPECT_TRUE(holds(file, c.refused ? old : laps)) << c.name;
        EXPECT_TRUE(holds(copy, old)) << c.name;
    }
    if (!unavailable.empty())
        GTEST_SKIP() << "no small copy-on-write file system to fill:" << unavailable;
}

// Where the disk fails the write only once it is written back, the in-place
// save hears of it before it reports success.
TEST_F(LapFileTest, inPlaceSaveReportsAWriteBackError)
{
    const SmallFileSystem disk(folder, SmallFileSystem::Kind::overcommittedExt4);
    if (disk.unavailable())
        GTEST_SKIP() << "no file system that fails at write-back: " << *disk.unavailable();
    const fs::path file = folder / "laps.csv";
    writeBytes(file, "old laps\r\n");
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);

    const std::optional<std::string> error = writeAsOrdinaryUser(file, lapLines(500'000));
    if (!error)
        GTEST_SKIP() << "cannot write as an ordinary user here (uid " << kNobody << ")";
    EXPECT_EQ(*error, kWriteErrorMessage);
}

// A folder that takes no new file: a file the user may write there is
// written in place; one they may not, or a new one, cannot be created.
TEST_F(LapFileTest, folderWithoutWriteAccessStillTakesTheUsersOwnFile)
{
    struct Case {
        const char *name;
        std::optional<fs::perms> existing; // the file's permissions, if it exists
        std::string error;
        std::string contents;
    };
    const auto cannotCreate = [this](const char *name) { return cannotCreateMessage((folder / name).string()); };
    const std::vector<Case> cases{
        {"writable.csv", fs::perms::owner_read | fs::perms::owner_write, "", "0 , 0 , 1 , 0\r\n"},
        {"read-only.csv", fs::perms::owner_read, cannotCreate("read-only.csv"), "old laps\r\n"},
        {"new.csv", std::nullopt, cannotCreate("new.csv"), ""},
    };
    for (const Case &c : cases) {
        if (!c.existing)
            continue;
        writeBytes(folder / c.name, "old laps\r\n");
        fs::permissions(folder / c.name, *c.existing);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown((folder / c.name).c_str(), kNobody, kNobody), 0);
        }
    }
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    for (const Case &c : cases) {
        const std::optional<std::string> error = writeAsOrdinaryUser(folder / c.name, "0 , 0 , 1 , 0\r\n");
        if (!error) {
            GTEST_SKIP() << "cannot write as an ordinary user here (uid " << kNobody
                         << "), or the test folder is out of that user's reach";
        }
        EXPECT_EQ(*error, c.error) << c.name;
        if (c.existing) {
            EXPECT_EQ(readBytes(folder / c.name), c.contents) << c.name;
        }
    }
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"read-only.csv", "writable.csv"}));
}

} // namespace
} // namespace chrovant::testing
