// SPDX-License-Identifier: MIT
// The main window laid out for its outer size and state: the size it
// settles at, and its controls put where the layout says (the readout's
// fields in their type size, the colons' ink centred in the gaps between the
// digit pairs, the key-code echo, and the buttons, which move across with
// the fields where the block stands centred).
#pragma once

#include <array>

class QWidget;

namespace chrovant::layout {
struct MainLayout;
}
namespace chrovant::readout {
class ReadoutLabel;
}

namespace chrovant::window {

class OuterGeometry;

// The controls as the window description names them.
struct MainControls {
    readout::ReadoutLabel *label1, *label2, *label3, *label4, *label5;
    QWidget *label6;
    QWidget *button1, *button2, *button3;
};

class MainPlacement {
public:
    // Where the buttons stand now is where they were made.
    MainPlacement(QWidget *window, OuterGeometry *geometry, const MainControls &controls);

    // The layout for the window's outer size and state now.
    [[nodiscard]] layout::MainLayout laidOut() const;
    // Asks for the size the layout settles at where the window keeps its
    // shape, and puts the controls in place.
    void apply(const layout::MainLayout &laidOut);

private:
    enum class Fit { Normal, Maximised, Centred };
    [[nodiscard]] Fit fit() const;

    QWidget *m_window;
    OuterGeometry *m_geometry;
    MainControls m_controls;
    std::array<int, 3> m_buttonLefts;
};

} // namespace chrovant::window
