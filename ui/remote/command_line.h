// SPDX-License-Identifier: MIT
// The program's command line: nothing, or --on-top, starts a program; one
// command drives the running one. Qt's own options (-platform...) pass on to
// Qt untouched.
#pragma once

#include "remote_command.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace chrovant::remote {

struct CommandLine {
    std::optional<Request> request;
    bool onTop = false;
    bool help = false;
    friend bool operator==(const CommandLine &, const CommandLine &) = default;
};

// What was wrong, as one line for the user.
struct CommandLineError {
    QString message;
};

// `arguments` starts with the program's own name, as argv does.
[[nodiscard]] std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList &arguments);

// The options in Japanese and English.
[[nodiscard]] QString helpText();

} // namespace chrovant::remote
