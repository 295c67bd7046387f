// SPDX-License-Identifier: MIT
// One field of the readout: two digits, a blank and a digit, or a colon, in
// type several hundred pixels high, rewritten up to 100 times a second. The
// characters are copied from images made once (GlyphSet), and a new text
// repaints just the ink of the characters that changed. No layout pass
// follows a change of text.
//
// On X11 and Wayland the window system draws the field from cells it holds
// instead (readout_cells.h): on X11 into a native window of the field's own
// that Qt does not paint, on Wayland into sub-surfaces above the window.
// Everywhere else, and wherever the window system's pixels are not as
// expected, the field paints through Qt. The choice is made once.
#pragma once

#include "placement.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

namespace chrovant::readout {

class GlyphSet;
class ReadoutCells;

class ReadoutLabel final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    enum class Drawing { Fastest, QtOnly };
    explicit ReadoutLabel(QWidget *parent = nullptr, Drawing drawing = Drawing::Fastest);
    ~ReadoutLabel() override;

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    // The tick's way in: plain ASCII, no conversion, no allocation.
    void setReadoutText(std::string_view text);

    // Draws the text's ink midway between two fields of the same parent,
    // the field keeping its position and widening as far as the ink needs.
    void centreInkBetween(const QWidget &before, const QWidget &after);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool drawsInWindowSystem() const { return m_cells != nullptr; }
    // Whether the text's last change waits to be shown in the window
    // system's next frame, which frameShown() then says.
    [[nodiscard]] bool awaitsFrame() const;
    // None while the field's own window is drawn by the window system.
    [[nodiscard]] QPaintEngine *paintEngine() const override;

signals:
    void frameShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    using Characters = std::array<char, kMaxFieldLength>;

    [[nodiscard]] Placement placed(const Characters &chars, std::size_t length);
    [[nodiscard]] QRect inkRect(const Placed &shown) const;
    [[nodiscard]] QPointF logicalOrigin(const Placed &shown) const;
    void drawAllFromCells();
    void dropCells();
    GlyphSet &glyphs();
    // Drops glyphs made for another font, colour or pixel ratio; whether it did.
    bool dropStaleGlyphs();
    void fitToText();

    Characters m_chars{};
    std::size_t m_length = 0;
    qreal m_penStart = 0;
    std::shared_ptr<GlyphSet> m_glyphs;
    std::unique_ptr<ReadoutCells> m_cells;
    bool m_cellsAttached = false;
};

} // namespace chrovant::readout
