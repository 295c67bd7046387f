// SPDX-License-Identifier: MIT
#include "exception.h"
#include "fake_clock_view.h"
#include "file_writer.h"
#include "lap_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace chrovant::testing {
namespace {

namespace fs = std::filesystem;

// A path as the save dialog gives it: UTF-8, whatever the system's code page.
std::string utf8(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path &path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class LapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("chrovant-lapfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    // Saves the lap list through the dialog answer given; returns the error text.
    std::string save(const fs::path &path)
    {
        f.view.savePath = utf8(path);
        try {
            saveLaps(f.context);
        } catch (const Exception &error) {
            return error.what();
        }
        return {};
    }

    [[nodiscard]] std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(utf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    ClockFixture f;
};

TEST_F(LapFileTest, twoLapsGiveThe33ByteFile)
{
    f.view.lapList = "0 , 1 , 5 , 432\r\n0 , 2 , 10 , 7\r\n";
    const fs::path file = folder / "laps.csv";
    EXPECT_EQ(save(file), "");
    EXPECT_EQ(readBytes(file), "0 , 1 , 5 , 432\r\n0 , 2 , 10 , 7\r\n");
    EXPECT_EQ(fs::file_size(file), 33u);
}

TEST_F(LapFileTest, userEditsAndEmptyListAreWrittenAsTheyStand)
{
    for (const std::string text : {"", "0 , 0 , 1 , 0\r\n\r\nlast line open"}) {
        f.view.lapList = text;
        const fs::path file = folder / "laps.txt";
        EXPECT_EQ(save(file), "");
        EXPECT_EQ(readBytes(file), text);
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"laps.txt"});
}

TEST_F(LapFileTest, japaneseTextAndFileNameAreKept)
{
    f.view.lapList = "ラップ\r\n";
    const fs::path file = folder / fs::path(u8"計測.csv");
    EXPECT_EQ(save(file), "");
    EXPECT_EQ(readBytes(file), "\x83\x89\x83\x62\x83\x76\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"計測.csv"});
}

// Characters the file cannot hold are named once the file is chosen; OK
// saves them as "?", Cancel writes nothing.
TEST_F(LapFileTest, charactersWithoutACodeAreNamedBeforeSaving)
{
    struct Case {
        const char *name;
        std::string list;
        bool answerOk;
        std::string named; // empty: no question
        std::optional<std::string> file;
    };
    const std::vector<Case> cases{
        {"plain.csv", "計測〜 0 , 0 , 1 , 0\r\n", false, "", "\x8C\x76\x91\xAA\x81\x60 0 , 0 , 1 , 0\r\n"},
        {"agreed.csv", "😀 é 😀", true, "「😀」「é」", "? ? ?"},
        {"many.csv", "éèêë", true, "「é」「è」「ê」など", "????"},
        {"cancelled.csv", "😀", false, "「😀」", std::nullopt},
    };
    for (const Case &c : cases) {
        f.view.lapList = c.list;
        f.view.answerOk = c.answerOk;
        f.view.log.clear();
        EXPECT_EQ(save(folder / c.name), "") << c.name;
        if (c.named.empty()) {
            EXPECT_EQ(f.view.log, Log{"save dialog"}) << c.name;
        } else {
            EXPECT_EQ(f.view.log, (Log{"save dialog", "ask"})) << c.name;
            EXPECT_EQ(f.view.lastQuestion, "ラップには Shift-JIS で保存できない文字があります：" + c.named +
                                               "\r保存すると「?」になります。保存しますか。");
            EXPECT_EQ(f.view.lastQuestionCaption, "確認");
        }
        const fs::path file = folder / c.name;
        EXPECT_EQ(fs::exists(file) ? std::optional(readBytes(file)) : std::nullopt, c.file) << c.name;
    }
}

TEST_F(LapFileTest, cancelWritesNothing)
{
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    f.view.savePath.reset();
    saveLaps(f.context);
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(LapFileTest, replacingKeepsPermissionsAndFollowsLinks)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permissions and symbolic links; on Windows, replacing keeps the file's attributes instead";
#endif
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
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links, which Windows lets only administrators and developers make";
#endif
    fs::create_symlink("new.csv", folder / "dangling.csv");
    f.view.lapList = "x";
    EXPECT_EQ(save((folder / "dangling.csv").string()), "");
    EXPECT_EQ(readBytes(folder / "new.csv"), "x");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.csv"));
}

TEST_F(LapFileTest, pathsThatCannotBeCreatedNameTheFullPath)
{
    writeBytes(folder / "plain-file", "");
    const std::vector<fs::path> paths{
        folder / "missing-folder" / "laps.csv", folder / "plain-file" / "laps.csv",
        folder / (std::string(300, 'a') + ".csv"),
        folder, // a folder is no file
    };
    for (const fs::path &path : paths) {
        EXPECT_EQ(save(path), "ファイル " + utf8(path) + " を作成できません");
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plain-file"});
}

TEST_F(LapFileTest, fullDiskInPlaceReportsWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here, nor any device that fails every write as a full disk does";
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    EXPECT_EQ(save("/dev/full"), "ストリームへの書き込みエラー");
}

// Writes a few bytes, then fails as a full disk does.
std::ptrdiff_t diskFullAfterThreeBytes(int fd, const char *data, std::size_t size)
{
    static bool wroteSome = false;
    if (wroteSome) {
        wroteSome = false;
        errno = ENOSPC;
        return -1;
    }
    wroteSome = true;
    return systemWrite(fd, data, std::min<std::size_t>(size, 3));
}

TEST_F(LapFileTest, shortWriteKeepsTheOldFileAndLeavesNoPartOfTheNew)
{
    const fs::path file = folder / "laps.csv";
    writeBytes(file, "old laps\r\n");
    try {
        writeFileReplacing(file.string(), "0 , 0 , 1 , 0\r\n", diskFullAfterThreeBytes);
        FAIL() << "the short write went unreported";
    } catch (const Exception &error) {
        EXPECT_STREQ(error.what(), "ストリームへの書き込みエラー");
    }
    EXPECT_EQ(readBytes(file), "old laps\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"laps.csv"});
}

TEST_F(LapFileTest, newFileFailingShortLeavesNothing)
{
    const fs::path file = folder / "new.csv";
    EXPECT_THROW(writeFileReplacing(file.string(), "0 , 0 , 1 , 0\r\n", diskFullAfterThreeBytes), Exception);
    EXPECT_TRUE(folderEntries().empty());
}

#ifndef _WIN32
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

// A file system of 64 KiB mounted over a folder, in a mount namespace of the
// test process's own, so that it goes with the process whatever the test does.
class SmallFileSystem {
public:
    explicit SmallFileSystem(fs::path folder) : m_folder(std::move(folder))
    {
        if (::geteuid() != 0) {
            m_unavailable = "mounting a file system needs root";
        } else if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_unavailable = std::string("no mount namespace of the test's own: ") + std::strerror(errno);
        } else if (::mount("chrovant-test", m_folder.c_str(), "tmpfs", 0, "size=64k,mode=755") != 0) {
            m_unavailable = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        }
    }
    ~SmallFileSystem()
    {
        if (!m_unavailable)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    // Why there is none, if there is none.
    [[nodiscard]] const std::optional<std::string> &unavailable() const { return m_unavailable; }

    // Takes every byte still free.
    void fill() const
    {
        const int fd = ::open((m_folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

private:
    fs::path m_folder;
    std::optional<std::string> m_unavailable;
};

std::string lapLines(int count)
{
    std::string lines;
    for (int lap = 0; lap < count; ++lap)
        lines += lapLine(DecodedTime{0, static_cast<std::uint16_t>(lap / 60), static_cast<std::uint16_t>(lap % 60),
                                     static_cast<std::uint16_t>(lap * 7 % 1000)}) +
                 "\r\n";
    return lines;
}

#endif

// On a full disk the user's file in a folder that takes no new file is
// written in place only where its new content fits the blocks it holds or
// can reserve; otherwise the save is refused and the old file stays whole.
TEST_F(LapFileTest, fullDiskInPlaceKeepsTheOldFileWhereTheNewDoesNotFit)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX users, folder permissions and a mounted file system";
#else
    const SmallFileSystem disk(folder);
    if (disk.unavailable())
        GTEST_SKIP() << "no small file system to fill: " << *disk.unavailable();
    struct Case {
        const char *name;
        std::string bytes;
        bool refused;
    };
    const std::string old = std::string(2'198, '#') + "\r\n";
    const std::vector<Case> cases{
        {"shorter.csv", lapLines(1), false},
        {"longer-within-its-last-block.csv", lapLines(180), false},
        {"longer-by-blocks-the-disk-lacks.csv", lapLines(500), true},
    };
    for (const Case &c : cases) {
        writeBytes(folder / c.name, old);
        ASSERT_EQ(::chown((folder / c.name).c_str(), kNobody, kNobody), 0);
    }
    disk.fill();

    for (const Case &c : cases) {
        const std::optional<std::string> error = writeAsOrdinaryUser(folder / c.name, c.bytes);
        if (!error)
            GTEST_SKIP() << "cannot write as an ordinary user here (uid " << kNobody << ")";
        EXPECT_EQ(*error, c.refused ? kWriteErrorMessage : "") << c.name;
        const std::string &expected = c.refused ? old : c.bytes;
        const std::string kept = readBytes(folder / c.name);
        EXPECT_EQ(kept.size(), expected.size()) << c.name;
        EXPECT_TRUE(kept == expected) << c.name << " holds other bytes";
    }
#endif
}

// A folder that takes no new file: a file the user may write there is
// written in place; one they may not, or a new one, cannot be created.
TEST_F(LapFileTest, folderWithoutWriteAccessStillTakesTheUsersOwnFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX users and folder permissions; a Windows folder's access control list is not set up here, "
                    "and Wine does not enforce one";
#else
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
#endif
}

#ifdef _WIN32
bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What another program holds open without sharing, and a read-only file,
// cannot be replaced: the save says so and the old file stays whole.
TEST_F(LapFileTest, fileHeldOpenOrReadOnlyKeepsItsContents)
{
    const fs::path held = folder / "held.csv";
    const fs::path readOnly = folder / "read-only.csv";
    writeBytes(held, "old laps\r\n");
    writeBytes(readOnly, "old laps\r\n");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const HANDLE holder =
        CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    EXPECT_EQ(save(held), cannotCreateMessage(utf8(held)));
    EXPECT_EQ(save(readOnly), cannotCreateMessage(utf8(readOnly)));
    CloseHandle(holder);

    EXPECT_EQ(readBytes(held), "old laps\r\n");
    EXPECT_EQ(readBytes(readOnly), "old laps\r\n");
    std::vector<std::string> entries = folderEntries();
    // Wine's ReplaceFileW, failing, leaves a file of its own behind ("rf", a
    // number, ".tmp"); Windows' leaves none.
    if (underWine())
        std::erase_if(entries,
                      [](const std::string &name) { return name.starts_with("rf") && name.ends_with(".tmp"); });
    EXPECT_EQ(entries, (std::vector<std::string>{"held.csv", "read-only.csv"}));
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Replacing a file keeps what Windows keeps with it, such as its hidden flag.
TEST_F(LapFileTest, replacingKeepsTheFilesAttributes)
{
    if (underWine())
        GTEST_SKIP() << "Wine's ReplaceFileW drops the replaced file's attributes, which Windows' keeps";
    const fs::path file = folder / "hidden.csv";
    writeBytes(file, "old laps\r\n");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    EXPECT_EQ(save(file), "");
    EXPECT_EQ(readBytes(file), "0 , 0 , 1 , 0\r\n");
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}
#endif

} // namespace
} // namespace chrovant::testing
