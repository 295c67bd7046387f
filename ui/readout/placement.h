// SPDX-License-Identifier: MIT
// Where a field's characters go: each with its image and the top left of
// its ink in the field's device pixels, the same for every way of drawing.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstddef>

namespace chrovant::readout {

struct Placed {
    char character = '\0';
    const QPixmap *image = nullptr; // null for a blank
    QPoint origin;
    [[nodiscard]] QRect deviceRect() const { return image ? QRect(origin, image->size()) : QRect(); }
    bool operator==(const Placed &) const = default;
};

constexpr std::size_t kMaxFieldLength = 4;
using Placement = std::array<Placed, kMaxFieldLength>;

} // namespace chrovant::readout
