// SPDX-License-Identifier: MIT
// What the window descriptions say beyond Qt's own properties, carried as
// dynamic properties: "fontHeight" (negative: the character height in
// pixels), "fontColor" (a colour name) and "designPosition" (where the window
// first opens).
#pragma once

class QWidget;

namespace chrovant::window {

// Stands IPA Gothic in for the designed faces where they are missing; the
// IPA faces were drawn to the same metrics.
void installFontSubstitutes();

// Applies the properties to the window and every control in it; labels then
// take the size of their text.
void applyDescriptionProperties(QWidget *window);

// Gives a readout field digits half an em wide, as in the designed face.
void useHalfWidthDigits(QWidget *field);

} // namespace chrovant::window
