// SPDX-License-Identifier: MIT
// Where the program is built without X11, every field paints through Qt.
#include "readout_cells.h"

namespace chrovant::readout {

std::unique_ptr<ReadoutCells> ReadoutCells::make()
{
    return nullptr;
}

} // namespace chrovant::readout
