// SPDX-License-Identifier: MIT
// What a screen reader learns of a readout field asked for alone: static
// text, the field's text when it asks for it. The window lists the readout
// as one sentence instead (spoken_readout.h). The tick rewrites the fields
// up to 100 times a second, so no change is announced by itself.
#pragma once

namespace chrovant::readout {

// Makes Qt describe every readout field so, from the first field on.
void describeReadoutToScreenReaders();

} // namespace chrovant::readout
