// SPDX-License-Identifier: MIT
// The local server's exchange: the client sends one request line
// ("timer 3:00\n"), the program answers one line, the exit status the
// command ends with and, for a refusal, why ("1 <why>\n"). After "0" the
// client confirms that it heard the answer in time ("go\n"); the program
// hangs up and carries the command out only then, so a command whose client
// gave up on a program held past its wait is never done behind its back.
#pragma once

namespace chrovant::remote {

inline constexpr char kConfirmation[] = "go\n";

// Longer than any request: more is garbage.
inline constexpr int kMaxRequestBytes = 64;
// A client has this long to send its line and its confirmation.
inline constexpr int kRequestTimeoutMs = 2000;
inline constexpr int kMaxClients = 8;

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kWrongRequest = 2;

} // namespace chrovant::remote
