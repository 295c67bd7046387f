// SPDX-License-Identifier: MIT
#include "small_file_system.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace chrovant::testing {

namespace fs = std::filesystem;

namespace {

using Kind = SmallFileSystem::Kind;

struct ImageFormat {
    Kind kind;
    const char *size;
    const char *make; // the command that makes the file system in an image
    const char *options;
    const char *package; // Debian's, with that command
};

constexpr std::array kImageFormats{
    // Blocks of 4 KiB, as tmpfs's pages are, so that a file's last block
    // holds as much on each.
    ImageFormat{Kind::ext4, "2M", "mkfs.ext4", "-q -b 4096 -O ^has_journal -F", "e2fsprogs"},
    ImageFormat{Kind::ext2, "2M", "mkfs.ext2", "-q -b 4096 -F", "e2fsprogs"},
    // The least that mkfs.xfs makes.
    ImageFormat{Kind::xfs, "300M", "mkfs.xfs", "-q -f", "xfsprogs"},
    // The smallest btrfs that keeps data and metadata apart: where they are
    // mixed, a full disk refuses a write before its first byte.
    ImageFormat{Kind::btrfs, "114M", "mkfs.btrfs", "-q -f", "btrfs-progs"},
};

bool run(const std::string &command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

SmallFileSystem::SmallFileSystem(fs::path folder, Kind kind)
    : m_folder(std::move(folder)), m_image(m_folder.string() + ".image"), m_store(m_folder.string() + ".store")
{
    if (::geteuid() != 0) {
        m_unavailable = "mounting a file system needs root";
    } else if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_unavailable = std::string("no mount namespace of the test's own: ") + std::strerror(errno);
    } else if (kind == Kind::overcommittedExt4) {
        m_unavailable = mountOvercommittedExt4();
    } else if (kind != Kind::tmpfs) {
        m_unavailable = mountImage(kind);
    } else if (::mount("chrovant-test", m_folder.c_str(), "tmpfs", 0, "size=64k,mode=755") != 0) {
        m_unavailable = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
}

SmallFileSystem::~SmallFileSystem()
{
    if (!m_unavailable)
        ::umount2(m_folder.c_str(), MNT_DETACH);
    ::umount2(m_store.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove(m_image, ignored);
    fs::remove(m_store, ignored);
}

std::optional<std::string> SmallFileSystem::mountImage(Kind kind) const
{
    const ImageFormat &format =
        *std::find_if(kImageFormats.begin(), kImageFormats.end(), [kind](const auto &f) { return f.kind == kind; });
    const std::string make = format.make;
    const std::string image = "'" + m_image.string() + "'";
    if (!run("command -v " + make))
        return "no " + make + " (Debian's " + format.package + ")";
    if (!run("truncate -s " + std::string(format.size) + " " + image) ||
        !run(make + " " + format.options + " " + image))
        return "cannot make an image with " + make;
    // The loop device goes when the file system is unmounted.
    if (!run("mount -o loop " + image + " '" + m_folder.string() + "'"))
        return "cannot mount an image made with " + make + " through a loop device";
    return std::nullopt;
}

std::optional<std::string> SmallFileSystem::mountOvercommittedExt4() const
{
    const std::string image = "'" + (m_store / "image").string() + "'";
    std::error_code error;
    fs::create_directory(m_store, error);
    if (error || ::mount("chrovant-test", m_store.c_str(), "tmpfs", 0, "size=4m") != 0)
        return "cannot mount a tmpfs for the image";
    // No journal, and no inode tables zeroed now or later: only what the
    // test writes reaches the image.
    if (!run("truncate -s 64M " + image) ||
        !run("mkfs.ext4 -q -O ^has_journal -E lazy_itable_init=1,nodiscard -F " + image))
        return "cannot make an ext4 image (mkfs.ext4 is Debian's e2fsprogs)";
    if (!run("mount -o loop,noinit_itable " + image + " '" + m_folder.string() + "'"))
        return "cannot mount an ext4 image through a loop device";
    return std::nullopt;
}

void SmallFileSystem::fill(std::size_t leftFree) const
{
    const int fd = ::open((m_folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // Most of the room is taken at once without writing it: an image of
    // hundreds of megabytes would take long to write out.
    struct statvfs room {};
    if (::fstatvfs(fd, &room) == 0) {
        [[maybe_unused]] const int taken =
            ::fallocate(fd, 0, 0, static_cast<off_t>(room.f_bavail / 10 * 9 * room.f_frsize));
    }
    const std::string block(4096, 'x');
    off_t length = ::lseek(fd, 0, SEEK_END);
    // btrfs finds more room once what it holds is on disk.
    for (int round = 0; round < 3; ++round) {
        for (std::ptrdiff_t written; (written = ::write(fd, block.data(), block.size())) > 0;)
            length += written;
        ::fsync(fd);
    }
    [[maybe_unused]] const int cut = ::ftruncate(fd, length - static_cast<off_t>(leftFree));
    ::fsync(fd);
    ::close(fd);
    ::sync();
}

} // namespace chrovant::testing
