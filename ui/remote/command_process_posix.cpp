// SPDX-License-Identifier: MIT
// POSIX systems: a command writes to the streams it was given, in the
// locale's encoding.
#include "command_process.h"

#include <cstdio>

namespace chrovant::remote {

void prepareCommandProcess() {}

void write(Stream stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream == Stream::Output ? stdout : stderr);
}

} // namespace chrovant::remote
