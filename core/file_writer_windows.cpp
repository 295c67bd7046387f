// SPDX-License-Identifier: MIT
#include "exception.h"
#include "file_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace chrovant {

namespace fs = std::filesystem;

namespace {

int createTemporaryBeside(const fs::path &target, fs::path &temporary)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (L".chrovant-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                            std::to_wstring(GetTickCount() + attempt) + L".tmp");
        int fd = -1;
        _wsopen_s(&fd, temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Returns false, having changed nothing, where the folder takes no new file
// or does not let it replace the target.
[[nodiscard]] bool replaceThroughTemporary(const fs::path &target, bool exists, std::string_view bytes, WriteCall write)
{
    fs::path temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0)
        return false;

    bool written = writeAll(fd, bytes, write) && _commit(fd) == 0;
    written = _close(fd) == 0 && written;
    if (!written) {
        _wunlink(temporary.c_str());
        throw Exception(std::string(kWriteErrorMessage));
    }
    // ReplaceFileW keeps the replaced file's attributes and security settings.
    const bool replaced = exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                                 : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced)
        _wunlink(temporary.c_str());
    return replaced;
}

// Lengthens the file to the new content's length before a byte changes, so
// a full disk refuses it at once and leaves the file as it was.
[[nodiscard]] bool reserveLength(int fd, __int64 length)
{
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const bool reserved = _lseeki64(fd, length, SEEK_SET) == length && SetEndOfFile(file) != 0;
    return _lseeki64(fd, 0, SEEK_SET) == 0 && reserved;
}

// Writes the file over itself where its folder takes no new file, never
// cutting it before the new content is safely in place.
void overwriteInPlace(const std::string &path, const fs::path &target, std::string_view bytes, WriteCall write)
{
    int fd = -1;
    _wsopen_s(&fd, target.c_str(), _O_WRONLY | _O_BINARY, _SH_DENYRW, 0);
    if (fd < 0)
        throw Exception(cannotCreateMessage(path));
    const __int64 oldLength = _filelengthi64(fd);
    const auto newLength = static_cast<__int64>(bytes.size());
    bool written = (newLength <= oldLength || reserveLength(fd, newLength)) && writeAll(fd, bytes, write) &&
                   _chsize_s(fd, newLength) == 0;
    written = _close(fd) == 0 && written;
    if (!written)
        throw Exception(std::string(kWriteErrorMessage));
}

} // namespace

std::ptrdiff_t systemWrite(int fd, const char *data, std::size_t size)
{
    constexpr std::size_t kLargestWrite = 1u << 30;
    return _write(fd, data, static_cast<unsigned>(size < kLargestWrite ? size : kLargestWrite));
}

void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write)
{
    const fs::path target(std::u8string(path.begin(), path.end()));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder or a read-only file could not be opened for writing, so neither
    // is replaced; that is not left to ReplaceFileW, as Wine's replaces both.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        throw Exception(cannotCreateMessage(path));
    if (replaceThroughTemporary(target, exists, bytes, write))
        return;
    // A folder the user may not write still lets them write a file of theirs.
    if (!exists)
        throw Exception(cannotCreateMessage(path));
    overwriteInPlace(path, target, bytes, write);
}

} // namespace chrovant
