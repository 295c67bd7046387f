// One field of the readout: two digits, a blank and a digit, or a colon, in
// type up to 365 pixels high, rewritten up to 100 times a second. Each
// character is rasterised once per font, colour and pixel ratio and then only
// copied, and a new text repaints just the characters that changed. No
// layout pass follows a change of text.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <string_view>

class ReadoutLabel final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ReadoutLabel(QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    // The tick's way in: plain ASCII, no conversion, no allocation.
    void setReadoutText(std::string_view text);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Glyph {
        QPixmap image;
        qreal left = 0; // where the image starts, from the pen position
        qreal advance = 0;
    };
    static constexpr std::size_t kMaxLength = 4;
    static constexpr std::size_t kGlyphCount = 12; // digits, colon, blank

    [[nodiscard]] const Glyph &glyph(char character);
    [[nodiscard]] QRect characterRect(const std::array<char, kMaxLength> &chars, std::size_t index);
    void dropGlyphsIfStale();
    void fitToText();

    std::array<char, kMaxLength> m_chars{};
    std::size_t m_length = 0;
    std::array<Glyph, kGlyphCount> m_glyphs;
    QColor m_glyphColour;
    qreal m_glyphPixelRatio = 0;
};
