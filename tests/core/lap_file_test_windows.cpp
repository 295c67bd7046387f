// SPDX-License-Identifier: MIT
// Saving the lap list where Windows' sharing modes and file attributes decide
// what may be replaced.
#include "file_writer.h"
#include "lap_file_fixture.h"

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

} // namespace
} // namespace chrovant::testing
