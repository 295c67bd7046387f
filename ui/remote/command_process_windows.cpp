// SPDX-License-Identifier: MIT
// Windows: a console gets the words as UTF-16, which shows Japanese whatever
// its code page; a file or pipe gets them in the system's code page with
// Windows' line ends, as a console program's C library would write them.
#include "command_process.h"

#include <windows.h>

namespace chrovant::remote {

namespace {

bool writeToConsole(HANDLE console, const QString &text)
{
    DWORD written = 0;
    return WriteConsoleW(console, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written,
                         nullptr);
}

} // namespace

void prepareCommandProcess()
{
    AttachConsole(ATTACH_PARENT_PROCESS);
    // A program the command starts outlives it, and Qt hands every
    // inheritable handle down to it: the pipes of a script that reads the
    // command's words would stay open, and the script would wait for the
    // program to end.
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
        SetHandleInformation(GetStdHandle(stream), HANDLE_FLAG_INHERIT, 0);
}

void write(Stream stream, const QString &text)
{
    const HANDLE handle = GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        // Attached to a console that handed this process no handles of it.
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE)
            return;
        writeToConsole(console, text);
        CloseHandle(console);
    } else if (!GetConsoleMode(handle, &mode) || !writeToConsole(handle, text)) {
        QString lines = text;
        const QByteArray bytes = lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLocal8Bit();
        DWORD written = 0;
        WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}

} // namespace chrovant::remote
