// SPDX-License-Identifier: MIT
// What a screen reader learns of a readout field: static text, the field's
// text when it asks for it. The tick rewrites the fields up to 100 times a
// second, so no change is announced by itself.
#pragma once

namespace chrovant::readout {

// Makes Qt describe every readout field so, from the first field on.
void describeReadoutToScreenReaders();

} // namespace chrovant::readout
