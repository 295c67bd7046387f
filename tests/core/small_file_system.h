// SPDX-License-Identifier: MIT
// A small file system mounted over a test's folder, to be filled as a full
// disk is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace chrovant::testing {

// Mounted in a mount namespace of the test process's own, so that it goes
// with the process whatever the test does.
class SmallFileSystem {
public:
    enum class Kind {
        tmpfs, // 64 KiB in memory
        // These four in an image beside the folder:
        ext4,  // whose fallocate reserves blocks
        ext2,  // whose fallocate reserves none (no extents)
        xfs,   // whose copies share blocks until written (reflink)
        btrfs, // copy on write
        // ext4 of 64 MiB in an image in 4 MiB of memory: its writes succeed,
        // and fail once written back
        overcommittedExt4,
    };

    SmallFileSystem(std::filesystem::path folder, Kind kind);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    // Why there is none, if there is none.
    [[nodiscard]] const std::optional<std::string> &unavailable() const { return m_unavailable; }

    // Takes every byte still free, then gives back about leftFree of them.
    void fill(std::size_t leftFree = 0) const;

private:
    [[nodiscard]] std::optional<std::string> mountImage(Kind kind) const;
    [[nodiscard]] std::optional<std::string> mountOvercommittedExt4() const;

    std::filesystem::path m_folder;
    std::filesystem::path m_image;
    std::filesystem::path m_store; // the memory the ext4 image is kept in
    std::optional<std::string> m_unavailable;
};

} // namespace chrovant::testing
