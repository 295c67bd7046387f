// SPDX-License-Identifier: MIT
#include "file_writer.h"

#include <cerrno>

namespace chrovant {

// Holds the write loop and error text for the file writers; writeAll drops what each call wrote
// until nothing is left.
bool writeAll(int fd, std::string_view bytes, WriteCall write)
{
    while (!bytes.empty()) {
        const std::ptrdiff_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero fails too, since retrying without progress could loop forever.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string cannotCreateMessage(const std::string &path)
{
    return "ファイル " + path + " を作成できません";
}

} // namespace chrovant
