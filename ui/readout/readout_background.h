// SPDX-License-Identifier: MIT
// The readout's background: red or blue where the clock says so, otherwise
// the theme's button-text colour, which is dark under light themes, unless a
// dark theme makes it too light to carry the white digits.
#pragma once

#include "clock_view.h"

#include <QColor>

class QPalette;
class QWidget;

namespace chrovant::readout {

// The palette's ButtonText where white stands out on it at 4.5:1 or more,
// black otherwise.
[[nodiscard]] QColor readoutBackground(const QPalette &palette);

// Paints the window behind the readout; the digit labels are transparent,
// so the colour shows behind them too.
void paintReadoutBackground(QWidget *window, Colour colour);

} // namespace chrovant::readout
