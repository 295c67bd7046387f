// SPDX-License-Identifier: MIT
#include "readout_background.h"

#include <QPalette>

#include <cmath>

namespace chrovant::readout {

namespace {

// Relative luminance as the web's contrast guidelines define it.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The contrast that body text needs; the digits are larger, so this errs on
// the readable side.
constexpr double kMinContrastWithWhite = 4.5;

} // namespace

QColor readoutBackground(const QPalette &palette)
{
    const QColor buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    const double contrastWithWhite = 1.05 / (luminance(buttonText) + 0.05);
    return contrastWithWhite >= kMinContrastWithWhite ? buttonText : QColor(Qt::black);
}

} // namespace chrovant::readout
