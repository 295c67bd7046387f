#include "cp932.h"
#include "exception.h"
#include "fake_clock_view.h"
#include "file_writer.h"
#include "lap_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace chrovant::testing {
namespace {

namespace fs = std::filesystem;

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
    void TearDown() override { fs::remove_all(folder); }

    // Saves the lap list through the dialog answer given; returns the error text.
    std::string save(const std::string &path)
    {
        f.view.savePath = path;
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
            names.push_back(entry.path().filename().string());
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
    EXPECT_EQ(save(file.string()), "");
    EXPECT_EQ(readBytes(file), "0 , 1 , 5 , 432\r\n0 , 2 , 10 , 7\r\n");
    EXPECT_EQ(fs::file_size(file), 33u);
}

TEST_F(LapFileTest, userEditsAndEmptyListAreWrittenAsTheyStand)
{
    for (const std::string text : {"", "0 , 0 , 1 , 0\r\n\r\nlast line open"}) {
        f.view.lapList = text;
        const fs::path file = folder / "laps.txt";
        EXPECT_EQ(save(file.string()), "");
        EXPECT_EQ(readBytes(file), text);
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"laps.txt"});
}

TEST_F(LapFileTest, cancelWritesNothing)
{
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    f.view.savePath.reset();
    saveLaps(f.context);
    EXPECT_TRUE(folderEntries().empty());
}

TEST(Cp932Test, japaneseIsShiftJisAndUnknownCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp932("ラップ\r\n"), "\x83\x89\x83\x62\x83\x76\r\n");
    EXPECT_EQ(toCp932("ｱ①"), "\xB1\x87\x40"); // half-width kana and an NEC extension
    EXPECT_EQ(toCp932("a\xF0\x9F\x98\x80"
                      "b\xC3\xA9"),
              "a?b?");
    EXPECT_EQ(toCp932("\xFF"
                      "x"),
              "?x");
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

TEST_F(LapFileTest, pathsThatCannotBeCreatedNameTheFullPath)
{
    writeBytes(folder / "plain-file", "");
    const std::vector<fs::path> paths{
        folder / "missing-folder" / "laps.csv", folder / "plain-file" / "laps.csv",
        folder / (std::string(300, 'a') + ".csv"),
        folder, // a folder is no file
    };
    for (const fs::path &path : paths) {
        EXPECT_EQ(save(path.string()), "ファイル " + path.string() + " を作成できません");
    }
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"plain-file"});
}

TEST_F(LapFileTest, fullDiskInPlaceReportsWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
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

} // namespace
} // namespace chrovant::testing
