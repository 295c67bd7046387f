// SPDX-License-Identifier: MIT
#include "cp932.h"
#include "utf8_character.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace chrovant {

namespace {

// Converts UTF-8 text to code page 932 through iconv, writing one "?" for each piece iconv
// refuses. systemToCp932 loops until the input is used up, growing the output when it fills and
// stepping over what was refused. The handle closes the descriptor on return and also when a
// resize throws.
struct IconvCloser {
    void operator()(void *descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

} // namespace

std::string systemToCp932(std::string_view utf8)
{
    const iconv_t descriptor = iconv_open("CP932", "UTF-8");
    // Failure is -1, not null, so it is tested before the handle takes the descriptor and would
    // try to close it.
    if (descriptor == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("code page 932 conversion is not available");
    const IconvHandle handle(descriptor);

    std::string result;
    result.resize(utf8.size() + 16);
    char *in = const_cast<char *>(utf8.data()); // iconv's signature; the input is not written
    std::size_t inLeft = utf8.size();
    std::size_t produced = 0;
    while (inLeft > 0) {
        // The input position carries over between passes, but out is set afresh, since a resize
        // may move the buffer.
        char *out = result.data() + produced;
        std::size_t outLeft = result.size() - produced;
        const std::size_t status = iconv(descriptor, &in, &inLeft, &out, &outLeft);
        produced = result.size() - outLeft;
        if (status != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: a character without a code, or a broken sequence,
        // which costs one "?".
        const std::size_t skip = utf8CharacterLength(in, inLeft);
        in += skip;
        inLeft -= skip;
        // iconv can stop with the buffer exactly full, so the "?" needs its own check for room.
        if (produced == result.size())
            result.resize(result.size() * 2);
        result[produced++] = '?';
    }
    result.resize(produced);
    return result;
}

} // namespace chrovant
