// SPDX-License-Identifier: MIT
// Where the program is built without X11.
#include "readout_cells.h"

namespace chrovant::readout {

std::unique_ptr<ReadoutCells> makeX11Cells()
{
    return nullptr;
}

} // namespace chrovant::readout
