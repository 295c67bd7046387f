// SPDX-License-Identifier: MIT
// The readout's normal background: the theme's button-text colour, which is
// dark under light themes, unless a dark theme makes it too light to carry
// the white digits.
#pragma once

#include <QColor>

class QPalette;

namespace chrovant::readout {

// The palette's ButtonText where white stands out on it at 4.5:1 or more,
// black otherwise.
[[nodiscard]] QColor readoutBackground(const QPalette &palette);

} // namespace chrovant::readout
