// SPDX-License-Identifier: MIT
// The main window's layout arithmetic, free of any window: from the window's
// outer size and state to the size it settles at and where everything goes.
// In the normal state the window keeps 7:3 and the readout scales with its
// height; maximised, the readout scales with the width and stands centred;
// full screen, it does the same over the whole screen, centred across it too.
#pragma once

namespace chrovant::layout {

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize &, const WindowSize &) = default;
};

// The bounds of the window's outer size.
inline constexpr int kMinWidth = 700;
inline constexpr int kMaxWidth = 1280;
inline constexpr int kMinHeight = 300;

struct Placement {
    int label1Left, label1Top;
    int label2Left, label2Top;
    int label3Left, label3Top;
    int label4Left, label4Top;
    int label5Left, label5Top;
    int fontHeight; // negative: the digits' character height in pixels
    int button1Top, button2Top, button3Top;
    int label6Top;
    friend bool operator==(const Placement &, const Placement &) = default;
};

struct MainLayout {
    WindowSize settled; // the size the window takes; the given size when maximised
    double layoutScale;
    int layoutOffset;
    Placement placement;
    // How far right of where they were made the buttons go, as the fields do.
    int layoutShift;
};

[[nodiscard]] MainLayout layoutMainWindow(WindowSize size, bool maximised);

// Full screen, or a window that the window manager holds outside its bounds
// (a tiling one's tile): the maximised layout for the area's whole width,
// the block of fields and buttons kept inside it and centred across it.
[[nodiscard]] MainLayout layoutCentredIn(WindowSize area);

// trunc(k x scale) of the exact product, not of the product rounded to a
// double: 210 x 1.2 (which lies just below 1.2) gives 251, not 252.
[[nodiscard]] int truncatedProduct(int k, double scale);

} // namespace chrovant::layout
