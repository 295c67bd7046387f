#include "cp932.h"

#include <windows.h>

namespace chrovant {

std::string systemToCp932(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, wide.data(), wideLength);

    // No best-fit mapping: a character without a code becomes "?", as on Linux.
    const int length =
        WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr, 0, "?", nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, result.data(), length, "?", nullptr);
    return result;
}

} // namespace chrovant
