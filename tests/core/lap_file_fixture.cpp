// SPDX-License-Identifier: MIT
#include "lap_file_fixture.h"

#include "exception.h"
#include "lap_log.h"

#include <algorithm>
#include <fstream>

namespace chrovant::testing {

namespace fs = std::filesystem;

// Gives each lap-file test an empty folder of its own, hands paths to saveLaps through the fake
// dialog, and reads and writes files in binary mode so that line ends and encoded text are
// compared byte for byte.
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

void LapFileTest::SetUp()
{
    folder = fs::temp_directory_path() /
             ("chrovant-lapfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off may have left its folder behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void LapFileTest::TearDown()
{
    // A test may have removed the write permission, without which the entries could not be
    // deleted.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
}

std::string LapFileTest::save(const fs::path &path)
{
    f.view.savePath = utf8(path);
    try {
        saveLaps(f.context);
    } catch (const Exception &error) {
        // Other exception types pass through and fail the test.
        return error.what();
    }
    return {};
}

std::vector<std::string> LapFileTest::folderEntries() const
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(utf8(entry.path().filename()));
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace chrovant::testing
