// SPDX-License-Identifier: MIT
#include "layout/main_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace chrovant::layout {
namespace {

// Checks the layout arithmetic of the main window in its three forms. A normal window first
// settles at 7:3 and takes its scale from the settled height; a maximised one keeps its size,
// scales by its width and may move down by layoutOffset; full screen, through layoutCentredIn,
// also moves right by layoutShift. Windows are compared with literal pixels, full screen mostly
// with relations that hold on any of the listed screens. The truncatedProduct test pins the
// rounding on which the literal pixels depend.
struct SettleCase {
    const char *name;
    WindowSize given;
    WindowSize settled;
};

class SettledSizeTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettledSizeTest, normalWindowSettlesAtSevenToThree)
{
    const MainLayout layout = layoutMainWindow(GetParam().given, false);
    EXPECT_EQ(layout.settled, GetParam().settled);
    // A settled height of 303 gives 1.01; the design height of 300 gives 1.
    EXPECT_EQ(layout.layoutScale, layout.settled.height / 300.0);
    EXPECT_EQ(layout.layoutOffset, 0);
}

// Settled sizes are 7k by 3k, and the height decides k: 305 holds 101 whole threes, so 303 high
// and 707 wide. A width dragged alone therefore springs back. Here k runs from 100 (700 x 300) to
// 182 (1274 x 546), which is where heights of 200 and 600 end up.
INSTANTIATE_TEST_SUITE_P(Drags, SettledSizeTest,
                         ::testing::Values(SettleCase{"bottomTo301", {700, 301}, {700, 300}},
                                           SettleCase{"bottomTo305", {700, 305}, {707, 303}},
                                           SettleCase{"bottomTo600", {700, 600}, {1274, 546}},
                                           SettleCase{"storedDesignSize", {700, 303}, {707, 303}},
                                           SettleCase{"rightEdgeOnlySpringsBack", {1000, 300}, {700, 300}},
                                           SettleCase{"tallerThanTheLargest", {1280, 1000}, {1274, 546}},
                                           SettleCase{"belowTheConstraints", {600, 200}, {700, 300}}),
                         [](const auto &info) { return info.param.name; });

// Expected values follow from the design size. For 1280 x 1050 maximised the scale is 1280 / 700,
// so a button top of 216 becomes 394, and the offset of 325 makes it 719. Label5's left stays 10
// at any scale here, and the labels' tops of 16 and 0 gain the offset without being scaled.
struct PlacementCase {
    const char *name;
    WindowSize size;
    bool maximised;
    int layoutOffset;
    Placement expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, placesReadoutAndButtons)
{
    const PlacementCase &c = GetParam();
    const MainLayout layout = layoutMainWindow(c.size, c.maximised);
    EXPECT_EQ(layout.layoutOffset, c.layoutOffset);
    const Placement &p = layout.placement;
    const Placement &e = c.expected;
    // Lefts are listed in screen order, from Label5 at the left to Label1 at the right. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array{p.label5Left, p.label4Left, p.label2Left, p.label3Left, p.label1Left}),
              (std::array{e.label5Left, e.label4Left, e.label2Left, e.label3Left, e.label1Left}));
    EXPECT_EQ((std::array{p.label5Top, p.label4Top, p.label2Top, p.label3Top, p.label1Top}),
              (std::array{e.label5Top, e.label4Top, e.label2Top, e.label3Top, e.label1Top}));
    EXPECT_EQ(p.fontHeight, e.fontHeight);
    EXPECT_EQ((std::array{p.button1Top, p.button2Top, p.button3Top, p.label6Top}),
              (std::array{e.button1Top, e.button2Top, e.button3Top, e.label6Top}));
}

// Fields in Placement order: Label1 left/top, Label2, Label3, Label4, Label5,
// font height, Button1/2/3 tops, Label6 top.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementTest,
    ::testing::Values(
        PlacementCase{
            "designSize", {700, 300}, false, 0, {490, 16, 250, 16, 450, 0, 210, 0, 10, 16, -200, 216, 216, 216, 240}},
        // 1.2 as a double lies just below 1.2.
        PlacementCase{"scaleOnePointTwo",
                      {840, 360},
                      false,
                      0,
                      {587, 16, 299, 16, 539, 0, 251, 0, 10, 16, -239, 259, 259, 259, 287}},
        PlacementCase{"largestNormal",
                      {1274, 546},
                      false,
                      0,
                      {891, 16, 455, 16, 819, 0, 382, 0, 10, 16, -364, 393, 393, 393, 436}},
        PlacementCase{"maximisedTall",
                      {1280, 1050},
                      true,
                      325,
                      {895, 341, 457, 341, 822, 325, 383, 325, 10, 341, -365, 719, 719, 719, 763}},
        PlacementCase{"maximisedJustBelow400",
                      {1280, 399},
                      true,
                      0,
                      {895, 16, 457, 16, 822, 0, 383, 0, 10, 16, -365, 394, 394, 394, 438}},
        PlacementCase{"maximisedLow",
                      {1000, 350},
                      true,
                      0,
                      {700, 16, 357, 16, 642, 0, 300, 0, 10, 16, -285, 308, 308, 308, 342}}),
    [](const auto &info) { return info.param.name; });

// Full screen: the fields' outer edges stand equally far from the screen's
// edges (a field is two digits of half an em), and the buttons, 49 high,
// end on the screen.
class FullScreenTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(FullScreenTest, centresTheBlockOnTheWholeScreen)
{
    const WindowSize screen = GetParam();
    const MainLayout layout = layoutCentredIn(screen);
    const Placement &p = layout.placement;
    // fontHeight is negative, so subtracting it adds one em, the width of Label1's two digits.
    const int fieldsRight = p.label1Left - p.fontHeight;
    // The left gap against the right gap; whole pixels can leave them one apart.
    EXPECT_NEAR(p.label5Left, screen.width - fieldsRight, 1);
    EXPECT_EQ(p.label5Left, 10 + layout.layoutShift);
    // Label5 stands 16 below the top of the block, so this is the block's own top.
    EXPECT_GE(p.label5Top - 16, 0);
    EXPECT_LE(p.button1Top + 49, screen.height);
    // Full screen does not settle at 7:3; the screen's size is kept as it is.
    EXPECT_EQ(layout.settled, screen);
}

// Includes a very wide screen, where the height limits the scale, and an upright one, where the
// width does.
INSTANTIATE_TEST_SUITE_P(Screens, FullScreenTest,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{2560, 1440}, WindowSize{1280, 1024},
                                           WindowSize{3840, 1080}, WindowSize{1080, 1920}, WindowSize{800, 600}),
                         [](const auto &info) {
                             // WindowSize has no name to use, so the test is named after its size,
                             // such as 1920x1080; the test framework wants these names unique.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Where the screen is not far wider than high, full screen is the maximised
// layout without the window's bound on the width, moved to the centre.
TEST(FullScreenLayoutTest, isTheMaximisedLayoutForTheScreenMovedAcross)
{
    // 3840 x 1080 is left out: there the height sets the scale, so the two layouts differ.
    for (const WindowSize screen : {WindowSize{1920, 1080}, WindowSize{2560, 1440}, WindowSize{1280, 1024}}) {
        const MainLayout full = layoutCentredIn(screen);
        const MainLayout maximised = layoutMainWindow(screen, true);
        const int shift = full.layoutShift;
        EXPECT_GT(shift, 0) << screen.width;
        const Placement &f = full.placement;
        const Placement &m = maximised.placement;
        EXPECT_EQ(full.layoutScale, maximised.layoutScale);
        EXPECT_EQ(full.layoutOffset, maximised.layoutOffset);
        // The shift applies to the lefts alone; the tops and the font below must match without it.
        EXPECT_EQ((std::array{f.label5Left, f.label4Left, f.label2Left, f.label3Left, f.label1Left}),
                  (std::array{m.label5Left + shift, m.label4Left + shift, m.label2Left + shift, m.label3Left + shift,
                              m.label1Left + shift}))
            << screen.width;
        EXPECT_EQ((std::array{f.label1Top, f.label3Top, f.fontHeight, f.button1Top, f.label6Top}),
                  (std::array{m.label1Top, m.label3Top, m.fontHeight, m.button1Top, m.label6Top}));
    }
}

// On a wide, low screen the width would make the buttons start below its
// bottom: the readout is as large as lets them stay on it.
TEST(FullScreenLayoutTest, wideLowScreenScalesByItsHeight)
{
    const MainLayout layout = layoutCentredIn({3840, 1080});
    // At the width's scale of about 5.49 the buttons would start at 1184, below the screen's 1080.
    EXPECT_LT(layout.layoutScale, 3840 / 700.0);
    EXPECT_LE(layout.layoutOffset, 1);
    // Together with the upper bound in FullScreenTest, this holds the buttons' lower edge to the
    // last two pixels of the screen.
    EXPECT_GE(layout.placement.button1Top + 49, 1080 - 2);
}

// The product is cut towards zero before any rounding to a double. Plain multiplication rounds 210
// * 1.2 to 252 and would lose the pixel that the expected 251 depends on; a floor would turn
// -239.99... into -240 instead of -239.
TEST(TruncatedProductTest, truncatesTheExactProduct)
{
    EXPECT_EQ(truncatedProduct(210, 1.2), 251);   // 251.99999999999999...
    EXPECT_EQ(truncatedProduct(250, 1.25), 312);  // exact: 312.5
    EXPECT_EQ(truncatedProduct(-200, 1.2), -239); // -239.9999999999999...
    EXPECT_EQ(truncatedProduct(216, 1.0), 216);
    // Mathematically 896, but the quotient as a double lies just below its true value.
    EXPECT_EQ(truncatedProduct(490, 1280 / 700.0), 895);
}

} // namespace
} // namespace chrovant::layout
