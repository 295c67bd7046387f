// SPDX-License-Identifier: MIT
// The size of a top-level window as the program and the window system agree
// on it, free of any window. Descriptions give outer sizes, frame included;
// the window system sizes the client area, and tells the frame only once a
// window manager has framed the window, which may be well after it shows.
// The program asks for a client size only for a size the window does not
// have and has not already been asked for, so it never fights the window
// manager over a size.
#pragma once

#include "main_layout.h"

#include <optional>

namespace chrovant::layout {

inline WindowSize operator+(WindowSize a, WindowSize b)
{
    return {a.width + b.width, a.height + b.height};
}

inline WindowSize operator-(WindowSize a, WindowSize b)
{
    return {a.width - b.width, a.height - b.height};
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// Where a window of `outer` size goes near `wanted` so that all of it lies
// in `available` (a screen's area less its panels), as far as it fits.
[[nodiscard]] Point placeWithin(Point availableTopLeft, WindowSize available, Point wanted, WindowSize outer);

// Where a popup of `size` opened at `click` in a window's client area goes
// so that it stays in that area: to the left of or above the click where it
// would run past the right or bottom edge. For window systems that keep
// from a program where its windows are, and so where the screen ends.
[[nodiscard]] Point popupWithin(WindowSize client, Point click, WindowSize size);

class FramedWindow {
public:
    // The outer size the window is given before it first shows.
    explicit FramedWindow(WindowSize outer);

    // What the window system now reports: the client size and the frame
    // (left plus right, top plus bottom; zero while there is none).
    void report(WindowSize client, WindowSize frame);

    // The outer size to lay the window out by.
    [[nodiscard]] WindowSize outer() const;
    [[nodiscard]] WindowSize frame() const { return m_frame; }
    // Whether a window manager has framed the window.
    [[nodiscard]] bool framed() const { return m_framed; }

    // The client size to ask for so that the outer size becomes `outer`, or
    // nothing where the window has that size or has already been asked for
    // it. What it returns counts as asked for from then on.
    [[nodiscard]] std::optional<WindowSize> request(WindowSize outer);

private:
    WindowSize m_client;
    WindowSize m_frame;
    bool m_framed = false;
    // From the first framing until the window's client size next changes:
    // the outer size the window had unframed, which is the one it keeps.
    std::optional<WindowSize> m_outerBeforeFraming;
    std::optional<WindowSize> m_asked;
};

} // namespace chrovant::layout
