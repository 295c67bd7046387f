// SPDX-License-Identifier: MIT
// Writing a whole file so that a failed save never costs the file it was
// meant to replace.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chrovant {

// One write(2)-like call: bytes written, or -1 with errno set.
using WriteCall = std::ptrdiff_t (*)(int fd, const char *data, std::size_t size);
std::ptrdiff_t systemWrite(int fd, const char *data, std::size_t size);

// Writes bytes as the file's whole content. A regular file (or none) is
// written beside the target and renamed over it only once every byte is on
// disk; a link is followed to the file it names, whose permissions are kept.
// A device or FIFO is written in place (a FIFO without a reader cannot be
// created), and so is a regular file where its folder takes no new file, once
// the blocks for its new content are its own, and flushed: where they cannot
// be reserved (copy on write) the file stays as it was and the save fails
// with the write error. Throws Exception with the message
// "ファイル <path> を作成できません" or "ストリームへの書き込みエラー".
void writeFileReplacing(const std::string &path, std::string_view bytes, WriteCall write = systemWrite);

// Writes every byte, going on after partial writes and interruptions;
// false on the first failure.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes, WriteCall write);

// The user-facing messages of the two failures.
[[nodiscard]] std::string cannotCreateMessage(const std::string &path);
inline constexpr std::string_view kWriteErrorMessage = "ストリームへの書き込みエラー";

} // namespace chrovant
