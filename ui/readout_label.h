// One field of the readout: two digits, a blank and a digit, or a colon, in
// type up to 365 pixels high, rewritten up to 100 times a second. The
// characters are copied from images made once (GlyphSet), and a new text
// repaints just the ink of the characters that changed. No layout pass
// follows a change of text.
#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

class GlyphSet;

class ReadoutLabel final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ReadoutLabel(QWidget *parent = nullptr);
    ~ReadoutLabel() override;

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    // The tick's way in: plain ASCII, no conversion, no allocation.
    void setReadoutText(std::string_view text);

    // Draws the text's ink midway between two fields of the same parent,
    // the field keeping its position and widening as far as the ink needs.
    void centreInkBetween(const QWidget &before, const QWidget &after);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr std::size_t kMaxLength = 4;
    using Characters = std::array<char, kMaxLength>;

    [[nodiscard]] QRect inkRect(const Characters &chars, std::size_t index);
    GlyphSet &glyphs();
    [[nodiscard]] bool drawsCurrentGlyphs() const;
    void fitToText();

    Characters m_chars{};
    std::size_t m_length = 0;
    qreal m_penStart = 0;
    std::shared_ptr<GlyphSet> m_glyphs;
};
