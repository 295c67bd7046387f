// SPDX-License-Identifier: MIT
// Without a face that has Japanese characters every Japanese text shows as
// boxes while the digits still draw in whatever face there is; the program
// says why where it starts.
#pragma once

namespace chrovant::app {

// Warns on the standard error where no installed face covers Japanese.
void warnWithoutJapaneseFace();

} // namespace chrovant::app
