// SPDX-License-Identifier: MIT
// The Windows calls that put a written file in its target's place, behind a
// seam: tests make them fail in each way Windows documents.
#pragma once

#include "file_writer.h"

#include <functional>
#include <string>
#include <string_view>

namespace chrovant {

struct FileMoves {
    // ReplaceFileW with a backup name: false with the error in GetLastError().
    std::function<bool(const std::wstring &replaced, const std::wstring &replacement, const std::wstring &backup)>
        replace;
    // MoveFileExW of a file to a name that is free: false where it fails.
    std::function<bool(const std::wstring &from, const std::wstring &to)> move;
};

[[nodiscard]] FileMoves systemFileMoves();

void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write, const FileMoves &moves);

} // namespace chrovant
