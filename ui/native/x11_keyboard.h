// SPDX-License-Identifier: MIT
// The X server's key repeat as the program needs it. By default a held key
// repeats as a release and a press with one timestamp; Qt takes a release
// for a repeat only if the press already waits behind it, which on a busy
// machine it often does not, so a held L would record a lap on every repeat.
#pragma once

namespace chrovant::native {

// Asks the X server (XKB's detectable auto-repeat, for this client alone) to
// repeat a held key as presses only and to send its one release when the
// key is let go. Nothing off X11 or where the server lacks XKB.
void reportOnlyRealKeyReleases();

} // namespace chrovant::native
