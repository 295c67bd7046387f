// SPDX-License-Identifier: MIT
// Where the program is built without Wayland.
#include "readout_cells.h"

namespace chrovant::readout {

std::unique_ptr<ReadoutCells> makeWaylandCells()
{
    return nullptr;
}

} // namespace chrovant::readout
