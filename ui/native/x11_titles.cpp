// SPDX-License-Identifier: MIT
#include "x11_titles.h"

#include "x11_connection.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace chrovant::native {

void writeTitlesWhole()
{
    if (!connection() || std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    // Only the character type: messages, numbers and dates are Qt's own.
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace chrovant::native
