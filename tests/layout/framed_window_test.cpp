// SPDX-License-Identifier: MIT
#include "layout/framed_window.h"

#include <gtest/gtest.h>

namespace chrovant::layout {
namespace {

// openbox's frame: one pixel at each side, a 20 px title bar, a 5 px bottom.
constexpr WindowSize kFrame{2, 25};
constexpr WindowSize kNoFrame{0, 0};

TEST(FramedWindowTest, frameKnownLateKeepsTheOuterSizeTheWindowHadUnframed)
{
    FramedWindow window({707, 303});
    window.report({707, 303}, kNoFrame);
    EXPECT_EQ(window.outer(), (WindowSize{707, 303}));
    EXPECT_EQ(window.request({707, 303}), std::nullopt);

    window.report({707, 303}, kFrame);
    EXPECT_EQ(window.outer(), (WindowSize{707, 303})) << "not 709 x 328: the frame came around the client area";
    EXPECT_EQ(window.request({707, 303}), (WindowSize{705, 278}));
    EXPECT_EQ(window.request({707, 303}), std::nullopt) << "asked once";

    window.report({707, 303}, kFrame); // a move or activation before the answer
    EXPECT_EQ(window.outer(), (WindowSize{707, 303}));
    window.report({705, 278}, kFrame);
    EXPECT_EQ(window.outer(), (WindowSize{707, 303}));
    EXPECT_EQ(window.request({707, 303}), std::nullopt);
}

TEST(FramedWindowTest, withoutAWindowManagerTheClientAreaIsTheWholeWindow)
{
    FramedWindow window({707, 303});
    window.report({707, 303}, kNoFrame);
    window.report({707, 330}, kNoFrame);
    EXPECT_EQ(window.outer(), (WindowSize{707, 330}));
    EXPECT_EQ(window.request({770, 330}), (WindowSize{770, 330}));
}

TEST(FramedWindowTest, aDraggedEdgeIsTheOuterSizeAndItsAnswerEndsTheRequest)
{
    FramedWindow window({707, 303});
    window.report({705, 278}, kFrame);
    window.report({705, 300}, kFrame); // the user dragged the bottom edge
    EXPECT_EQ(window.outer(), (WindowSize{707, 325}));
    EXPECT_EQ(window.request({756, 324}), (WindowSize{754, 299}));
    window.report({754, 299}, kFrame);
    EXPECT_EQ(window.outer(), (WindowSize{756, 324}));

    // Asked again for the same size later, once the window has another one.
    window.report({754, 320}, kFrame);
    EXPECT_EQ(window.request({756, 324}), (WindowSize{754, 299}));
}

TEST(FramedWindowTest, aWindowManagerThatRefusesIsNotAskedAgainForTheSameSize)
{
    FramedWindow window({707, 303});
    window.report({705, 278}, kFrame);
    window.report({705, 300}, kFrame);
    ASSERT_TRUE(window.request({756, 324}));
    window.report({710, 300}, kFrame); // it kept a size of its own
    EXPECT_EQ(window.outer(), (WindowSize{712, 325}));
    EXPECT_EQ(window.request({756, 324}), std::nullopt);
    EXPECT_EQ(window.request({707, 303}), (WindowSize{705, 278}));
}

TEST(FramedWindowTest, aFrameThatChangesOnMaximisingCountsAtOnce)
{
    FramedWindow window({707, 303});
    window.report({705, 278}, kFrame);
    window.report({1280, 1004}, {0, 20}); // maximised: no side or bottom borders
    EXPECT_EQ(window.outer(), (WindowSize{1280, 1024}));
    window.report({705, 278}, kFrame); // restored
    EXPECT_EQ(window.outer(), (WindowSize{707, 303}));
    EXPECT_EQ(window.request({707, 303}), std::nullopt);
}

TEST(PlaceWithinTest, aWindowPastTheScreensEdgeMovesInAsFarAsItFits)
{
    // The usage window at a scale factor of 2 on a 1920 x 1080 screen.
    EXPECT_EQ(placeWithin({0, 0}, {960, 540}, {465, 345}, {492, 345}), (Point{465, 195}));
    EXPECT_EQ(placeWithin({0, 0}, {1280, 1024}, {199, 247}, {707, 303}), (Point{199, 247}));
    EXPECT_EQ(placeWithin({0, 30}, {800, 570}, {900, 0}, {1000, 700}), (Point{0, 30})) << "larger than the area";
}

TEST(PopupWithinTest, aPopupOpensTowardsTheSideWhereTheWindowHasRoom)
{
    constexpr WindowSize window{705, 278};
    constexpr WindowSize menu{120, 30};
    EXPECT_EQ(popupWithin(window, {100, 100}, menu), (Point{100, 100}));
    EXPECT_EQ(popupWithin(window, {650, 260}, menu), (Point{530, 230}));
    EXPECT_EQ(popupWithin({100, 20}, {50, 10}, menu), (Point{0, 0})) << "larger than the window";
}

} // namespace
} // namespace chrovant::layout
