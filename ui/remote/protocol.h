// SPDX-License-Identifier: MIT
// The local server's exchange: the client sends one request line
// ("timer 3:00\n"), the program answers one line, the exit status the
// command ends with and, for a refusal, why ("1 <why>\n"), then closes.
#pragma once

namespace chrovant::remote {

// Longer than any request: more is garbage.
inline constexpr int kMaxRequestBytes = 64;
// A client has this long to send its line.
inline constexpr int kRequestTimeoutMs = 2000;
inline constexpr int kMaxClients = 8;

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kWrongRequest = 2;

} // namespace chrovant::remote
