// SPDX-License-Identifier: MIT
// Window titles in the legacy X11 property too. Qt writes a window's
// WM_NAME in the C library's character set, which under a locale without
// Japanese (LANG=C) turns every Japanese title into mojibake for the
// taskbars and tools that read it; _NET_WM_NAME is always UTF-8.
#pragma once

namespace chrovant::native {

// Before any window has a title: where the program runs on X11 in a
// character set other than UTF-8, takes UTF-8 for the C library's
// characters, so that WM_NAME carries the titles whole.
void writeTitlesWhole();

} // namespace chrovant::native
