// SPDX-License-Identifier: MIT
// A fresh folder per lap-file test, the lap list saved through the fake
// view, and the bytes read back.
#pragma once

#include "fake_clock_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace chrovant::testing {

// A path as the save dialog gives it: UTF-8, whatever the system's code page.
std::string utf8(const std::filesystem::path &path);
std::string readBytes(const std::filesystem::path &path);
void writeBytes(const std::filesystem::path &path, std::string_view bytes);

class LapFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves the lap list through the dialog answer given; returns the error text.
    std::string save(const std::filesystem::path &path);
    [[nodiscard]] std::vector<std::string> folderEntries() const;

    std::filesystem::path folder;
    ClockFixture f;
};

} // namespace chrovant::testing
