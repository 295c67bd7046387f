// SPDX-License-Identifier: MIT
// Saving the lap list where Windows' sharing modes and file attributes decide
// what may be replaced.
#include "exception.h"
#include "file_moves_windows.h"
#include "lap_file_fixture.h"

#include <map>
#include <optional>
#include <windows.h>

namespace chrovant::testing {
namespace {

namespace fs = std::filesystem;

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

// Where a failed ReplaceFileW leaves the old file, as Windows documents it.
enum class OldFile { inPlace, atBackupName, gone };

// ReplaceFileW failing with a given error, the files left as that error
// leaves them, and the moves after it failing a given number of times.
struct FailingMoves {
    FailingMoves(DWORD error, OldFile oldFile, int movesToFail)
        : error(error), oldFile(oldFile), movesToFail(movesToFail)
    {
    }

    DWORD error;
    OldFile oldFile;
    int movesToFail;
    std::vector<std::string> log;

    [[nodiscard]] FileMoves moves()
    {
        return {
            [this](const std::wstring &replaced, const std::wstring &, const std::wstring &backup) {
                log.push_back("replace");
                if (oldFile == OldFile::atBackupName)
                    MoveFileW(replaced.c_str(), backup.c_str());
                else if (oldFile == OldFile::gone)
                    DeleteFileW(replaced.c_str());
                SetLastError(error);
                return false;
            },
            [this](const std::wstring &from, const std::wstring &to) {
                const bool fails = movesToFail-- > 0;
                log.push_back("move " + fs::path(from).extension().string() + (fails ? " failed" : ""));
                return !fails && systemFileMoves().move(from, to);
            },
        };
    }
};

// Every failure ReplaceFileW documents, with the moves that follow it
// failing too: no byte of either version is lost, and what is left over is
// named in the error.
TEST_F(LapFileTest, failedReplaceLosesNeitherTheOldFileNorTheNewLaps)
{
    struct Case {
        const char *name;
        FailingMoves moves;
        std::vector<std::string> log;
        std::optional<std::string> kept;   // the target's bytes; nothing where it is gone
        std::vector<std::string> leftOver; // extensions of the files left beside it
    };
    const std::string newLaps = "0 , 0 , 1 , 0\r\n";
    const std::string oldLaps = "old laps\r\n";
    const std::vector<Case> cases{
        // Nothing moved: the file is then written in place.
        {"unable to remove replaced", {ERROR_UNABLE_TO_REMOVE_REPLACED, OldFile::inPlace, 0}, {"replace"}, newLaps, {}},
        {"unable to move replacement",
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT, OldFile::inPlace, 0},
         {"replace"},
         newLaps,
         {}},
        {"access denied", {ERROR_ACCESS_DENIED, OldFile::inPlace, 0}, {"replace"}, newLaps, {}},
        // The new laps still under the temporary name take the target's.
        {"old file at the backup name",
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OldFile::atBackupName, 0},
         {"replace", "move .tmp"},
         newLaps,
         {}},
        {"old file gone", {ERROR_UNABLE_TO_MOVE_REPLACEMENT, OldFile::gone, 0}, {"replace", "move .tmp"}, newLaps, {}},
        // Where they cannot, the old file goes back, to be written in place.
        {"new laps cannot follow",
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OldFile::atBackupName, 1},
         {"replace", "move .tmp failed", "move .old"},
         newLaps,
         {}},
        // Where nothing can move, both stay where they are and are named.
        {"nothing moves back",
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, OldFile::atBackupName, 2},
         {"replace", "move .tmp failed", "move .old failed"},
         std::nullopt,
         {".old", ".tmp"}},
        {"old file gone, new laps stuck",
         {ERROR_UNABLE_TO_MOVE_REPLACEMENT, OldFile::gone, 1},
         {"replace", "move .tmp failed"},
         std::nullopt,
         {".tmp"}},
    };
    const fs::path file = folder / "laps.csv";
    for (Case c : cases) {
        for (const auto &entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        writeBytes(file, oldLaps);
        std::string error;
        try {
            writeFileReplacing(utf8(file), newLaps, systemWrite, c.moves.moves());
        } catch (const Exception &thrown) {
            error = thrown.what();
        }
        EXPECT_EQ(c.moves.log, c.log) << c.name;
        EXPECT_EQ(fs::exists(file) ? std::optional(readBytes(file)) : std::nullopt, c.kept) << c.name;

        std::map<std::string, fs::path> leftOverNames; // by extension
        for (const auto &entry : fs::directory_iterator(folder)) {
            if (entry.path() != file)
                leftOverNames[entry.path().extension().string()] = entry.path();
        }
        std::vector<std::string> leftOver;
        for (const auto &[extension, name] : leftOverNames) {
            leftOver.push_back(extension);
            EXPECT_EQ(readBytes(name), extension == ".tmp" ? newLaps : oldLaps) << c.name << extension;
        }
        EXPECT_EQ(leftOver, c.leftOver) << c.name;
        const std::string expectedError =
            leftOver.empty()
                ? ""
                : cannotCreateMessage(utf8(file)) + "。新しいラップは " + utf8(leftOverNames[".tmp"]) + " に" +
                      (leftOverNames.contains(".old") ? "、元のファイルは " + utf8(leftOverNames[".old"]) + " に"
                                                      : "") +
                      "あります";
        EXPECT_EQ(error, expectedError) << c.name;
    }
}

} // namespace
} // namespace chrovant::testing
