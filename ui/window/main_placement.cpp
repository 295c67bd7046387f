// SPDX-License-Identifier: MIT
#include "main_placement.h"

#include "layout/main_layout.h"
#include "outer_geometry.h"
#include "readout/readout_label.h"

namespace chrovant::window {

MainPlacement::MainPlacement(QWidget *window, OuterGeometry *geometry, const MainControls &controls)
    : m_window(window), m_geometry(geometry),
      m_controls(controls), m_buttonLefts{controls.button1->x(), controls.button2->x(), controls.button3->x()}
{
}

// Maximised by the title bar or by a double-click alike: window managers
// keep a maximised window's size, so the readout scales to it. A full-screen
// window has no frame: it is laid out for its own size, as is a window that
// a tiling window manager holds outside its bounds, which would refuse any
// other size.
MainPlacement::Fit MainPlacement::fit() const
{
    if (m_window->isFullScreen())
        return Fit::Centred;
    if (m_window->isMaximized())
        return Fit::Maximised;
    const QSize outer = m_geometry->outerSize();
    const bool held =
        outer.width() < layout::kMinWidth || outer.width() > layout::kMaxWidth || outer.height() < layout::kMinHeight;
    return held ? Fit::Centred : Fit::Normal;
}

layout::MainLayout MainPlacement::laidOut() const
{
    const QSize outer = m_geometry->outerSize();
    const Fit fitted = fit();
    return fitted == Fit::Centred ? layout::layoutCentredIn({m_window->width(), m_window->height()})
                                  : layout::layoutMainWindow({outer.width(), outer.height()}, fitted == Fit::Maximised);
}

void MainPlacement::apply(const layout::MainLayout &laidOut)
{
    if (fit() == Fit::Normal)
        m_geometry->requestOuterSize(QSize(laidOut.settled.width, laidOut.settled.height));
    const layout::Placement &at = laidOut.placement;
    const MainControls &c = m_controls;
    c.label1->move(at.label1Left, at.label1Top);
    c.label2->move(at.label2Left, at.label2Top);
    c.label3->move(at.label3Left, at.label3Top);
    c.label4->move(at.label4Left, at.label4Top);
    c.label5->move(at.label5Left, at.label5Top);
    for (readout::ReadoutLabel *field : {c.label1, c.label2, c.label3, c.label4, c.label5}) {
        QFont font = field->font();
        if (font.pixelSize() != -at.fontHeight) {
            font.setPixelSize(-at.fontHeight);
            field->setFont(font);
        }
    }
    c.label4->centreInkBetween(*c.label5, *c.label2);
    c.label3->centreInkBetween(*c.label2, *c.label1);
    c.button1->move(m_buttonLefts[0] + laidOut.layoutShift, at.button1Top);
    c.label6->move(c.label6->x(), at.label6Top);
    c.button2->move(m_buttonLefts[1] + laidOut.layoutShift, at.button2Top);
    c.button3->move(m_buttonLefts[2] + laidOut.layoutShift, at.button3Top);
}

} // namespace chrovant::window
