// SPDX-License-Identifier: MIT
// Conversion of the program's UTF-8 text to code page 932 (Shift-JIS), the
// encoding of the lap file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chrovant {

// The system's conversion (iconv, or Windows' own): characters that code
// page 932 cannot hold become "?". Nothing is added: no byte-order mark, no
// line-break translation.
using Cp932Conversion = std::string (*)(std::string_view utf8);
[[nodiscard]] std::string systemToCp932(std::string_view utf8);

// The same bytes on every system: nine characters without a code of their
// own (the wave dash 〜 among them) take the code of a look-alike, as glibc
// writes them; the rest is converted by the system.
[[nodiscard]] std::string toCp932(std::string_view utf8, Cp932Conversion convert = systemToCp932);

// The characters that toCp932 writes as "?", each once and in the order they
// first appear, at most `limit` of them.
[[nodiscard]] std::vector<std::string> charactersWithoutCp932Code(std::string_view utf8, std::size_t limit,
                                                                  Cp932Conversion convert = systemToCp932);

} // namespace chrovant
