// SPDX-License-Identifier: MIT
// Counts every heap allocation of the process, the C++ runtime's and the
// libraries' included, by standing in for malloc, calloc and realloc.
#pragma once

namespace chrovant::bench {

[[nodiscard]] long allocationCount();

} // namespace chrovant::bench
