// SPDX-License-Identifier: MIT
// What the process a command runs in does that differs between systems:
// where its words go.
#pragma once

#include <QString>

namespace chrovant::remote {

enum class Stream { Output, Error };

// Before the first word. On Windows a program with windows has no console
// of its own: it writes to the one it was started from, and keeps its
// caller's pipes from a program it starts.
void prepareCommandProcess();

void write(Stream stream, const QString &text);

// One line on standard error, "chrovant: <text>".
inline void say(const QString &text)
{
    write(Stream::Error, QStringLiteral("chrovant: ") + text + QLatin1Char('\n'));
}

} // namespace chrovant::remote
