// SPDX-License-Identifier: MIT
#include "readout_background.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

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

void paintReadoutBackground(QWidget *window, Colour colour)
{
    QPalette background = window->palette();
    switch (colour) {
    case Colour::clRed:
        background.setColor(QPalette::Window, Qt::red);
        break;
    case Colour::clBlue:
        background.setColor(QPalette::Window, Qt::blue);
        break;
    case Colour::clBtnText:
        background.setColor(QPalette::Window, readoutBackground(QApplication::palette()));
        break;
    }
    window->setPalette(background);
}

} // namespace chrovant::readout
