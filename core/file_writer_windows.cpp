// SPDX-License-Identifier: MIT
#include "exception.h"
#include "file_moves_windows.h"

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

std::string utf8(const fs::path &path)
{
    const std::u8string text = fs::path(path).make_preferred().u8string();
    return {text.begin(), text.end()};
}

bool onDisk(const fs::path &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The new laps could not take the target's name, and the old file could not
// be put back: the user is told where each one is.
[[noreturn]] void throwLeftOver(const std::string &path, const fs::path &newLaps, const fs::path *oldFile)
{
    std::string message = cannotCreateMessage(path) + "。新しいラップは " + utf8(newLaps) + " に";
    if (oldFile)
        message += "、元のファイルは " + utf8(*oldFile) + " に";
    throw Exception(message + "あります");
}

// Puts the written temporary in the existing target's place. ReplaceFileW
// can fail having moved the old file to the backup name, or away, with the
// new laps still under the temporary name; no copy is deleted before the
// other is where it belongs. Returns false where the old file is back in
// place and the new laps are gone.
[[nodiscard]] bool replaceExisting(const std::string &path, const fs::path &target, const fs::path &temporary,
                                   const FileMoves &moves)
{
    fs::path backup = temporary;
    backup.replace_extension(L".old");
    // The name is the temporary's own: a file there is one an earlier
    // failed save left over, which is not replaced.
    if (onDisk(backup)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (moves.replace(target.wstring(), temporary.wstring(), backup.wstring())) {
        // A backup that cannot go yet is clutter, not a failed save.
        DeleteFileW(backup.c_str());
        return true;
    }
    // ERROR_UNABLE_TO_REMOVE_REPLACED, ERROR_UNABLE_TO_MOVE_REPLACEMENT (with
    // a backup name) and any other error leave both files where they were.
    if (onDisk(target)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 leaves the old file under the backup
    // name; ERROR_UNABLE_TO_MOVE_REPLACEMENT, as documented without a backup
    // name, leaves it nowhere. Either way the new laps are in the temporary.
    if (moves.move(temporary.wstring(), target.wstring())) {
        DeleteFileW(backup.c_str());
        return true;
    }
    if (!onDisk(backup))
        throwLeftOver(path, temporary, nullptr);
    if (!moves.move(backup.wstring(), target.wstring()))
        throwLeftOver(path, temporary, &backup);
    DeleteFileW(temporary.c_str());
    return false;
}

// Returns false, having changed nothing, where the folder takes no new file
// or does not let it replace the target.
[[nodiscard]] bool replaceThroughTemporary(const std::string &path, const fs::path &target, bool exists,
                                           std::string_view bytes, WriteCall write, const FileMoves &moves)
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
    if (exists)
        return replaceExisting(path, target, temporary, moves);
    if (moves.move(temporary.wstring(), target.wstring()))
        return true;
    _wunlink(temporary.c_str());
    return false;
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
                   _chsize_s(fd, newLength) == 0 && _commit(fd) == 0;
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

FileMoves systemFileMoves()
{
    return {
        [](const std::wstring &replaced, const std::wstring &replacement, const std::wstring &backup) {
            return ReplaceFileW(replaced.c_str(), replacement.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                                nullptr, nullptr) != 0;
        },
        [](const std::wstring &from, const std::wstring &to) {
            return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        },
    };
}

void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write)
{
    writeFileReplacing(path, bytes, write, systemFileMoves());
}

void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write, const FileMoves &moves)
{
    const fs::path target(std::u8string(path.begin(), path.end()));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder or a read-only file could not be opened for writing, so neither
    // is replaced; that is not left to ReplaceFileW, as Wine's replaces both.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        throw Exception(cannotCreateMessage(path));
    if (replaceThroughTemporary(path, target, exists, bytes, write, moves))
        return;
    // A folder the user may not write still lets them write a file of theirs.
    if (!exists)
        throw Exception(cannotCreateMessage(path));
    overwriteInPlace(path, target, bytes, write);
}

} // namespace chrovant
