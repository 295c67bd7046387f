// SPDX-License-Identifier: MIT
#include "readout/readout_label.h"
#include "repaint_log.h"

#include <gtest/gtest.h>

#include <QTest>

namespace chrovant::readout {
namespace {

// Checks how a readout field on Qt's own painting handles new text: which rectangles it repaints,
// and that its size stays put. SetUp() shows the field with "00" and lets the first paints pass,
// so that repaintedFor() logs only what a later text causes.
class ReadoutLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(200);
        field.setFont(font);
        field.setText(QStringLiteral("00"));
        window.resize(500, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    // Sets the text and returns what was repainted for it.
    std::vector<QRect> repaintedFor(std::string_view text)
    {
        RepaintLog log(&field);
        field.setReadoutText(text);
        // Updates are queued, so the paint events must be delivered while the log is still
        // installed.
        QApplication::processEvents();
        return log.rects;
    }

    // Declared before its child: the field is destroyed first and leaves the window, which would
    // otherwise delete a member.
    QWidget window;
    ReadoutLabel field{&window};
};

// The offscreen platform answers the X11 interface too, with no X server.
TEST_F(ReadoutLabelTest, offscreenFieldsPaintThroughQt)
{
    EXPECT_FALSE(field.drawsInWindowSystem());
}

TEST_F(ReadoutLabelTest, unchangedTextRepaintsNothing)
{
    EXPECT_TRUE(repaintedFor("00").empty());
}

TEST_F(ReadoutLabelTest, repaintsOnlyTheCharacterThatChanged)
{
    const std::vector<QRect> rects = repaintedFor("01");
    ASSERT_EQ(rects.size(), 1u);
    // From "00" to "01" only the right half changes; two pixels of slack are allowed.
    EXPECT_GE(rects.front().left(), field.width() / 2 - 2);
    EXPECT_EQ(field.text(), "01");
}

TEST_F(ReadoutLabelTest, keepsItsSizeWhateverTheDigits)
{
    const QSize before = field.size();
    field.setReadoutText(" 7");
    field.setReadoutText("2");
    EXPECT_EQ(field.size(), before);
}

} // namespace
} // namespace chrovant::readout
