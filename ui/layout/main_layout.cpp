// SPDX-License-Identifier: MIT
#include "main_layout.h"

#include <algorithm>
#include <cmath>

namespace chrovant::layout {

namespace {

WindowSize constrained(WindowSize size)
{
    return {std::clamp(size.width, kMinWidth, kMaxWidth), std::max(size.height, kMinHeight)};
}

// Width from height, then height from width, each through the constraints,
// until neither changes the size: the fixed point the window settles at.
WindowSize settledNormalSize(WindowSize size)
{
    size = constrained(size);
    for (;;) {
        const WindowSize widthFromHeight = constrained({size.height * 7 / 3, size.height});
        if (widthFromHeight != size) {
            size = widthFromHeight;
            continue;
        }
        const WindowSize heightFromWidth = constrained({size.width, size.width * 3 / 7});
        if (heightFromWidth == size)
            return size;
        size = heightFromWidth;
    }
}

// The buttons' height, which no layout scales.
constexpr int kButtonHeight = 49;

Placement place(double scale, int offset, int shift)
{
    const int buttonsTop = truncatedProduct(216, scale) + offset;
    return Placement{
        truncatedProduct(490, scale) + shift,
        offset + 16,
        truncatedProduct(250, scale) + shift,
        offset + 16,
        truncatedProduct(450, scale) + shift,
        offset,
        truncatedProduct(210, scale) + shift,
        offset,
        10 + shift,
        offset + 16,
        truncatedProduct(-200, scale),
        buttonsTop,
        buttonsTop,
        buttonsTop,
        truncatedProduct(240, scale) + offset,
    };
}

} // namespace

int truncatedProduct(int k, double scale)
{
    const double rounded = k * scale;
    // The product's rounding error, exactly: fma rounds only once.
    const double error = std::fma(static_cast<double>(k), scale, -rounded);
    const double whole = std::trunc(rounded);
    if (rounded == whole) {
        if (error < 0 && rounded > 0)
            return static_cast<int>(whole) - 1;
        if (error > 0 && rounded < 0)
            return static_cast<int>(whole) + 1;
    }
    return static_cast<int>(whole);
}

MainLayout layoutMainWindow(WindowSize size, bool maximised)
{
    if (maximised) {
        const double scale = size.width / 700.0;
        const int offset = std::max((size.height - 400) / 2, 0);
        return MainLayout{size, scale, offset, place(scale, offset, 0), 0};
    }
    const WindowSize settled = settledNormalSize(size);
    const double scale = settled.height / 300.0;
    return MainLayout{settled, scale, 0, place(scale, 0, 0), 0};
}

MainLayout layoutCentredIn(WindowSize area)
{
    // An area much wider than high would push the buttons off its bottom.
    const double scale = std::min(area.width / 700.0, (area.height - kButtonHeight) / 216.0);
    const int lowestOffset = std::max(area.height - truncatedProduct(216, scale) - kButtonHeight, 0);
    const int offset = std::clamp((area.height - 400) / 2, 0, lowestOffset);
    // The fields run from Label5's left to Label1's right, two digits of
    // half an em each after its left.
    const int fieldsRight = truncatedProduct(490, scale) - truncatedProduct(-200, scale);
    const int shift = (area.width - fieldsRight - 10) / 2;
    return MainLayout{area, scale, offset, place(scale, offset, shift), shift};
}

} // namespace chrovant::layout
