// SPDX-License-Identifier: MIT
// A readout field drawn by the window system without Qt's backing store:
// each character's ink on the background is handed over once as a cell, and
// a new text shows the cells that changed.
//
// On X11 the cells are pixmaps copied inside the X server into the field's
// own window: Qt's flush of the backing store waits for the server on every
// tick. On Wayland each character a place shows is a sub-surface of the
// field's own above the window, holding its cell, and a tick shrinks the old
// one and grows the new one: Qt's backing store copies the whole window into
// its other buffer on every tick while the compositor still holds the last
// one, and a new buffer on every tick comes back released, which wakes Qt's
// Wayland threads.
#pragma once

#include "placement.h"

#include <QColor>
#include <QSize>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace chrovant::readout {

class GlyphSet;

// The longest a change waits for the window system to show the last one:
// some frames of a 30 Hz screen.
inline constexpr std::chrono::milliseconds kFrameWait{100};

class ReadoutCells {
public:
    // The window system's cells where the program runs on X11 or Wayland and
    // the screen's pixels are as the cells are made; none elsewhere.
    [[nodiscard]] static std::unique_ptr<ReadoutCells> make();

    virtual ~ReadoutCells() = default;

    // Whether the field needs a native window of its own, which Qt neither
    // fills nor paints; otherwise Qt paints the background under the cells.
    [[nodiscard]] virtual bool drawsInOwnWindow() const = 0;

    // Whether the cells can draw for the field as its window is now; nothing
    // else is drawn before they can. Cheap where nothing changed.
    [[nodiscard]] virtual bool attach(QWidget &field) = 0;

    // The characters' images and the background the cells are made from;
    // the cells are made again only when either changed.
    virtual void drawWith(const std::shared_ptr<GlyphSet> &glyphs, const QColor &background) = 0;

    // Every character, and the background of a field of that many device
    // pixels where the cells draw it.
    virtual void showAll(const Placement &placement, QSize deviceSize) = 0;
    // The characters that changed: the tick's drawing, without allocation.
    virtual void showChanged(const Placement &before, const Placement &after) = 0;
    // Nothing, while the field is hidden.
    virtual void hide() = 0;

    // Where the window system tells when it has shown a change: whether a
    // change shown now would wait for that, and what to call when it comes.
    [[nodiscard]] virtual bool awaitsFrame() const { return false; }
    virtual void callOnFrameShown(std::function<void()> /*shown*/) {}
};

// Each platform's cells, none off it; ReadoutCells::make() tries them in turn.
[[nodiscard]] std::unique_ptr<ReadoutCells> makeX11Cells();
[[nodiscard]] std::unique_ptr<ReadoutCells> makeWaylandCells();

} // namespace chrovant::readout
