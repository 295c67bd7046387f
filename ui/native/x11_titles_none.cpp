// SPDX-License-Identifier: MIT
// Built without X11: no legacy title property to write.
#include "x11_titles.h"

namespace chrovant::native {

void writeTitlesWhole() {}

} // namespace chrovant::native
