// Conversion of the program's UTF-8 text to code page 932 (Shift-JIS), the
// encoding of the lap file.
#pragma once

#include <string>
#include <string_view>

namespace chrovant {

// Characters that code page 932 cannot hold become "?". Nothing is added:
// no byte-order mark, no line-break translation.
[[nodiscard]] std::string toCp932(std::string_view utf8);

} // namespace chrovant
