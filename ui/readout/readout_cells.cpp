// SPDX-License-Identifier: MIT
#include "readout_cells.h"

namespace chrovant::readout {

std::unique_ptr<ReadoutCells> ReadoutCells::make()
{
    // Null from X11 leads to Wayland; null from both means no cells.
    if (auto cells = makeX11Cells())
        return cells;
    return makeWaylandCells();
}

} // namespace chrovant::readout
