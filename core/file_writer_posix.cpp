// SPDX-License-Identifier: MIT
#include "exception.h"
#include "file_writer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <utility>

namespace chrovant {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;

// Follows a chain of symbolic links at the last component, also to a target
// that does not exist yet, so the save replaces the file and keeps the link.
fs::path resolveLinks(fs::path path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor &operator=(FileDescriptor &&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool valid() const { return m_fd >= 0; }
    // Closing reports a deferred write error (NFS, quota), so it is checked.
    [[nodiscard]] bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

[[noreturn]] void throwCannotCreate(const std::string &path)
{
    throw Exception(cannotCreateMessage(path));
}

[[noreturn]] void throwWriteError()
{
    throw Exception(std::string(kWriteErrorMessage));
}

FileDescriptor openInPlace(const std::string &userPath, const fs::path &target, int flags)
{
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | flags));
    if (!file.valid())
        throwCannotCreate(userPath);
    return file;
}

// A reader that leaves a FIFO mid-write would end the program with SIGPIPE:
// held back while this thread writes, the write fails with EPIPE instead.
class PipeSignalHeld {
public:
    PipeSignalHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    }
    ~PipeSignalHeld()
    {
        const timespec now{};
        while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld &) = delete;
    PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_before{};
};

// A device or FIFO has no length to reserve or keep. Opening is not left to
// wait: a FIFO without a reader refuses at once (ENXIO), as a file that
// cannot be created; once open, writes wait for the reader as usual.
void writeDevice(const std::string &userPath, const fs::path &target, std::string_view bytes, WriteCall write)
{
    FileDescriptor file = openInPlace(userPath, target, O_TRUNC | O_NONBLOCK);
    const PipeSignalHeld held;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags == -1 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1 || !writeAll(file.get(), bytes, write) ||
        !file.close())
        throwWriteError();
}

// Whether an overwrite stays in the blocks the file holds, so that what
// fallocate reserved is still the file's when written: so in the ext2/3/4
// family (one magic), tmpfs, FAT and exFAT, none of which shares a file's
// blocks or moves them. Elsewhere an overwrite may take new blocks that no
// reservation holds: btrfs (a NOCOW file's too where a snapshot shares
// them), bcachefs, ZFS and F2FS write overwrites anew, NFS and FUSE leave
// it to a server, and overlayfs does not tell what lies beneath it.
[[nodiscard]] bool overwritesInPlace(int fd)
{
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// fallocate(2), not posix_fallocate: where the file system has no
// reservations, glibc's stand-in writes zeros, which promise nothing where
// blocks are allocated at write-back (NFS) or copied on write. Returns 0 or
// the error number.
[[nodiscard]] int allocate(int fd, int mode, off_t length)
{
    int result = 0;
    do {
        result = ::fallocate(fd, mode, 0, length);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Makes sure every block the new content goes into is the file's before a
// byte changes: the old file's own, or reserved now. Where that cannot be
// done the file is left as it was and false returned.
[[nodiscard]] bool reserveBlocks(int fd, off_t oldLength, off_t newLength)
{
    if (newLength == 0)
        return true;
    // Unsharing promises that writes in the range take no new blocks, also
    // where a copy shares them (XFS). Plain allocation promises as much only
    // where overwrites stay in place; the old length promises nothing, as a
    // file with holes holds fewer blocks.
    int error = allocate(fd, FALLOC_FL_UNSHARE_RANGE, newLength);
    if (error == EOPNOTSUPP && overwritesInPlace(fd))
        error = allocate(fd, 0, newLength);
    if (error == 0)
        return true;
    // ext4 keeps what it could allocate before the disk ran full, and the
    // length that came with it.
    struct stat after {};
    if (::fstat(fd, &after) == 0 && after.st_size != oldLength) {
        [[maybe_unused]] const int restored = ::ftruncate(fd, oldLength);
    }
    return false;
}

// Writes the user's file over itself where its folder takes no new file,
// never cutting it before the new content is safely in place.
void overwriteRegularFile(const std::string &userPath, const fs::path &target, off_t oldLength, std::string_view bytes,
                          WriteCall write)
{
    FileDescriptor file = openInPlace(userPath, target, 0);
    const auto newLength = static_cast<off_t>(bytes.size());
    if (!reserveBlocks(file.get(), oldLength, newLength))
        throwWriteError();
    bool written =
        writeAll(file.get(), bytes, write) && ::ftruncate(file.get(), newLength) == 0 && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (!written)
        throwWriteError();
}

// A short name in the target's folder, unique by process, time and attempt;
// short so that a target with a long name still gets one.
FileDescriptor createTemporaryBeside(const fs::path &target, fs::path &temporary)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (".chrovant-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(stamp % 1'000'000) + "-" + std::to_string(attempt) + ".tmp");
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return FileDescriptor(-1);
}

void syncFolder(const fs::path &folder)
{
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid())
        ::fsync(directory.get());
}

// Returns false, having changed nothing, where the folder takes no new file
// or does not let it replace the target.
[[nodiscard]] bool replaceThroughTemporary(const fs::path &target, const struct stat *existing, std::string_view bytes,
                                           WriteCall write)
{
    fs::path temporary;
    FileDescriptor file = createTemporaryBeside(target, temporary);
    if (!file.valid())
        return false;

    if (existing) {
        // Ownership can only be kept where the process may give it away.
        [[maybe_unused]] const int owned = ::fchown(file.get(), existing->st_uid, existing->st_gid);
        ::fchmod(file.get(), existing->st_mode & 07777);
    }
    bool written = writeAll(file.get(), bytes, write) && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (!written) {
        ::unlink(temporary.c_str());
        throwWriteError();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace

std::ptrdiff_t systemWrite(int fd, const char *data, std::size_t size)
{
    return ::write(fd, data, size);
}

void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write)
{
    const fs::path target = resolveLinks(fs::path(path));
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (!replaceThroughTemporary(target, nullptr, bytes, write))
            throwCannotCreate(path);
        return;
    }
    if (!S_ISREG(existing.st_mode)) {
        writeDevice(path, target, bytes, write);
        return;
    }
    // A file the user may not write stays as it is, as it would if opened in place.
    if (::access(target.c_str(), W_OK) != 0)
        throwCannotCreate(path);
    // A folder the user may not write still lets them write a file of theirs.
    if (!replaceThroughTemporary(target, &existing, bytes, write))
        overwriteRegularFile(path, target, existing.st_size, bytes, write);
}

} // namespace chrovant
