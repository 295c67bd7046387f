// SPDX-License-Identifier: MIT
// A readout field drawn on X11 without Qt's backing store: each character's
// ink on the background is uploaded once as a pixmap, and a new text copies
// the cells that changed straight into the field's own window. Copies inside
// the X server cost the program and the server far less than Qt's flush of
// the backing store, which waits for the server on every tick.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWindow>

#include <memory>

namespace chrovant::readout {

class GlyphSet;

class ReadoutCells {
public:
    // None off X11, or where the screen's pixels are not 24-bit colour in
    // 32-bit words of this machine's byte order, the only layout the cells
    // are made in.
    [[nodiscard]] static std::unique_ptr<ReadoutCells> make();

    virtual ~ReadoutCells() = default;

    // Whether the window shows the screen's own pixel layout; nothing else is
    // drawn before it does.
    [[nodiscard]] virtual bool attach(WId window) = 0;

    // The characters' images and the background the cells are made from;
    // the cells are made again only when either changed.
    virtual void drawWith(const std::shared_ptr<GlyphSet> &glyphs, const QColor &background) = 0;

    // In the window's device pixels. A cell holds its character's ink at
    // inkTopLeft on the background around it; a digit's cell is as large
    // as every digit's ink where the digits leave room for that, so that one
    // copy replaces a digit. None for a blank.
    [[nodiscard]] virtual QRect cellArea(char character, QPoint inkTopLeft) = 0;
    virtual void fill(const QRect &area) = 0;
    virtual void copy(char character, QPoint inkTopLeft) = 0;
    virtual void flush() = 0;
};

} // namespace chrovant::readout
