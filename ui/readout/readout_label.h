// SPDX-License-Identifier: MIT
// One field of the readout: two digits, a blank and a digit, or a colon, in
// type several hundred pixels high, rewritten up to 100 times a second. The
// characters are copied from images made once (GlyphSet), and a new text
// repaints just the ink of the characters that changed. No layout pass
// follows a change of text.
//
// On X11 the field draws from cells held in the X server instead
// (readout_cells.h), into a native window of its own that Qt
// does not paint; everywhere else, and wherever the X server's pixels are
// not as expected, it paints through Qt. The choice is made once.
#pragma once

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
    [[nodiscard]] bool drawsInXServer() const { return m_cells != nullptr; }
    // None while the X server draws the field.
    [[nodiscard]] QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr std::size_t kMaxLength = 4;
    using Characters = std::array<char, kMaxLength>;

    struct Placed {
        const QPixmap *image; // null for a blank
        QPoint origin;        // in the field's device pixels, the same for both ways of drawing
        [[nodiscard]] QRect deviceRect() const { return image ? QRect(origin, image->size()) : QRect(); }
        bool operator==(const Placed &) const = default;
    };
    using Placement = std::array<Placed, kMaxLength>;
    [[nodiscard]] Placement placed(const Characters &chars, std::size_t length);
    [[nodiscard]] QRect inkRect(const Placed &shown) const;
    [[nodiscard]] QPointF logicalOrigin(const Placed &shown) const;
    void drawChangedInXServer(const Placement &before, const Placement &after);
    void drawAllInXServer();
    void dropXServerDrawing();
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
