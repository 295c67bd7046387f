// SPDX-License-Identifier: MIT
// Saving the lap list: the bytes written, and the errors, on every system.
#include "exception.h"
#include "file_writer.h"
#include "lap_file_fixture.h"
#include "lap_log.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace chrovant::testing {
namespace {

namespace fs = std::filesystem;

// Most tests put text in the fake view's lap list and go through save(), which returns an
// Exception's message or an empty string. The two short-write tests call writeFileReplacing
// directly, with a write function that fails on its second call. Listing the folder afterwards
// shows whether a save left anything beside the files expected there.
TEST_F(LapFileTest, twoLapsGiveThe33ByteFile)
{
    f.view.lapList = "0 , 1 , 5 , 432\r\n0 , 2 , 10 , 7\r\n";
    const fs::path file = folder / "laps.csv";
    EXPECT_EQ(save(file), "");
    EXPECT_EQ(readBytes(file), "0 , 1 , 5 , 432\r\n0 , 2 , 10 , 7\r\n");
    // 15 + 2 bytes for the first line and 14 + 2 for the second; a text-mode write on Windows
    // would turn each "\n" into "\r\n" and give 35.
    EXPECT_EQ(fs::file_size(file), 33u);
}

TEST_F(LapFileTest, userEditsAndEmptyListAreWrittenAsTheyStand)
{
    // Both texts go to the same file, so the second pass also replaces an existing one. Its last
    // line has no line end, and none may be added.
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
    // Shift-JIS, two bytes for each of the three characters, where the list's UTF-8 takes three.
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
    // The first row would answer Cancel, so a needless question would also cost it the file. In
    // the second, the repeated character is named once but replaced both times, by one "?" per
    // character and not per byte. The third names three of its four characters and ends the list
    // with "など".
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
        // Comparing optionals keeps a missing file apart from an empty one.
        EXPECT_EQ(fs::exists(file) ? std::optional(readBytes(file)) : std::nullopt, c.file) << c.name;
    }
}

TEST_F(LapFileTest, cancelWritesNothing)
{
    f.view.lapList = "0 , 0 , 1 , 0\r\n";
    // No path stands for a cancelled dialog. saveLaps is called directly because save() would set
    // one.
    f.view.savePath.reset();
    saveLaps(f.context);
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(LapFileTest, pathsThatCannotBeCreatedNameTheFullPath)
{
    writeBytes(folder / "plain-file", "");
    // In order: the parent is missing, the parent is a file, the name is longer than the 255 bytes
    // or characters that common file systems allow, the target is itself a folder.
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

// Writes a few bytes, then fails as a full disk does.
std::ptrdiff_t diskFullAfterThreeBytes(int fd, const char *data, std::size_t size)
{
    // The function has no parameter to carry state between calls. The failing call clears the
    // flag, so the next save starts with a short write again.
    static bool wroteSome = false;
    if (wroteSome) {
        wroteSome = false;
        errno = ENOSPC;
        return -1;
    }
    wroteSome = true;
    // Returns 3 for the 15 bytes of a lap line, so the writer has to call again for the other 12
    // and then meets the error.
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
    // Three bytes of the new laps had been accepted before the failure; none of them may show
    // here.
    EXPECT_EQ(readBytes(file), "old laps\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"laps.csv"});
}

TEST_F(LapFileTest, newFileFailingShortLeavesNothing)
{
    const fs::path file = folder / "new.csv";
    EXPECT_THROW(writeFileReplacing(file.string(), "0 , 0 , 1 , 0\r\n", diskFullAfterThreeBytes), Exception);
    // With no old file to keep, even the three bytes already written must be gone.
    EXPECT_TRUE(folderEntries().empty());
}

} // namespace
} // namespace chrovant::testing
