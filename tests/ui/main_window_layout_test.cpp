// SPDX-License-Identifier: MIT
#include "windows_fixture.h"

#include "readout/readout_label.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace chrovant::testing {
namespace {

// Sizes are outer sizes, frame included, as the layout reckons them.
class MainWindowLayoutTest : public WindowsFixture {
protected:
    static int fontPixels(const char *field) { return readoutField(field)->font().pixelSize(); }
    static QSize outerSize() { return Form1->frameGeometry().size(); }
    // What the frame adds to the window. QWidget::resize takes the size without it, so tests that
    // want an outer height subtract this first.
    static QSize frame() { return outerSize() - Form1->size(); }

    // The white ink's horizontal centre between two digit fields, and the
    // centre of the gap between the fields.
    struct ColonPlace {
        double ink;
        double gap;
    };

    // Finds the colon by looking at pixels: it grabs the window, scans the columns between the two
    // fields and keeps the first and last that hold a bright pixel.
    static ColonPlace colonBetween(const char *before, const char *after)
    {
        const QRect left = readoutField(before)->geometry();
        const QRect right = readoutField(after)->geometry();
        const QImage shot = Form1->grab().toImage();
        // Stops short of the buttons, whose bright pixels would otherwise count as ink.
        const int aboveButtons = mainButton("Button1")->y() - 3;
        int first = -1;
        int last = -1;
        for (int x = left.right() + 1; x < right.left(); ++x) {
            for (int y = 0; y < aboveButtons; ++y) {
                if (qGray(shot.pixel(x, y)) > 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    // One bright pixel is enough to count the column, so the rest of it is
                    // skipped.
                    break;
                }
            }
        }
        // Both ends are inclusive, hence the + 1: ink in columns 10 to 13 has its centre at 12.0.
        // QRect::right() is likewise the last column inside the field. With no ink found the
        // centre comes out as -0.5, far from any gap, and the check fails.
        return {(first + last + 1) / 2.0, (left.right() + 1 + right.left()) / 2.0};
    }
};

TEST_F(MainWindowLayoutTest, colonsStandMidwayBetweenTheDigitFieldsAtEverySize)
{
    const auto expectCentred = [] {
        for (const auto &[before, after] : {std::pair{"Label5", "Label2"}, std::pair{"Label2", "Label1"}}) {
            const ColonPlace colon = colonBetween(before, after);
            EXPECT_NEAR(colon.ink, colon.gap, 1.0) << before << " to " << after << " at " << Form1->width();
        }
    };
    expectCentred();
    // Only the height is changed; the window widens itself to keep 7 to 3, and 360 x 7 / 3 is 840.
    Form1->resize(Form1->width(), 360 - frame().height());
    ASSERT_TRUE(QTest::qWaitFor([] { return outerSize() == QSize(840, 360); }));
    expectCentred();
    Form1->showMaximized();
    // The maximised state can be reported before the new size arrives, so both are awaited before
    // measuring.
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMaximized() && outerSize() != QSize(840, 360); }));
    QApplication::processEvents();
    expectCentred();
}

TEST_F(MainWindowLayoutTest, storedSizeSettlesAtSevenToThree)
{
    // 1.01 times 700 x 300.
    EXPECT_EQ(outerSize(), QSize(707, 303));
    EXPECT_EQ(readoutField("Label4")->pos(), QPoint(212, 0)); // trunc(210 x 1.01)
    EXPECT_EQ(fontPixels("Label5"), 202);
}

TEST_F(MainWindowLayoutTest, draggedBottomEdgeScalesTheReadout)
{
    Form1->resize(Form1->width(), 360 - frame().height());
    ASSERT_TRUE(QTest::qWaitFor([] { return outerSize() == QSize(840, 360); })) << outerSize().width();
    // At exactly 1.2 times, 210 would land on 252 and a 200 pixel font on 240. The expected
    // numbers lie one pixel lower, so a change in how the scale is rounded shows here.
    EXPECT_EQ(readoutField("Label4")->pos(), QPoint(251, 0));
    EXPECT_EQ(readoutField("Label1")->pos(), QPoint(587, 16));
    EXPECT_EQ(fontPixels("Label1"), 239);
    EXPECT_EQ(mainButton("Button1")->y(), 259);
}

// The window manager sizes the window while the user drags its frame, and
// would override any size asked for meanwhile.
TEST_F(MainWindowLayoutTest, sizeGivenDuringADragSettlesWhenTheButtonIsLetGo)
{
    QTest::mousePress(Form1, Qt::LeftButton, {}, QPoint(5, 5));
    Form1->resize(Form1->width(), 360 - frame().height());
    // Leaves time for a correction to happen if one were made with the button still down; the
    // width has to stay at 707.
    QTest::qWait(200);
    EXPECT_EQ(outerSize(), QSize(707, 360));
    EXPECT_EQ(fontPixels("Label1"), 239) << "laid out for the size it will settle at";
    QTest::mouseRelease(Form1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return outerSize() == QSize(840, 360); })) << outerSize().width();
}

TEST_F(MainWindowLayoutTest, doubleClickOnADigitTogglesTheMaximisedLayout)
{
    // The double-click lands on a digit's own label here and on the bare window further down; both
    // have to toggle.
    QTest::mouseDClick(readoutField("Label2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMaximized() && Form1->width() > 707; }));
    QApplication::processEvents();
    const double scale = outerSize().width() / 700.0;
    EXPECT_EQ(fontPixels("Label2"), static_cast<int>(200 * scale));
    // The readout is centred in the height left over: 1080 gives (1080 - 400) / 2 + 16 = 356.
    // Below 400 the margin stays at 0 instead of going negative.
    EXPECT_EQ(readoutField("Label5")->y(), std::max((outerSize().height() - 400) / 2, 0) + 16);

    QTest::mouseDClick(Form1, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->isMaximized() && outerSize() == QSize(707, 303); }))
        << outerSize().width() << " x " << outerSize().height();
    EXPECT_EQ(fontPixels("Label2"), 202);
}

// F11 or Esc, from whichever button has the focus, or a double-click on the
// readout: back to the state and the size the window had before.
enum class Leave { F11, Escape, F11OnReset, DoubleClick };

struct FullScreenCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    bool maximisedBefore;
    Leave leave;
};

// WithParamInterface adds the parameter to a fixture that already derives from the plain test
// class.
class FullScreenTest : public MainWindowLayoutTest, public ::testing::WithParamInterface<FullScreenCase> {
protected:
    static void leave(Leave how)
    {
        switch (how) {
        case Leave::F11OnReset:
            // Moves the focus to Reset first, then falls through to the same F11 press.
            mainButton("Button3")->setFocus();
            [[fallthrough]];
        case Leave::F11:
            type(Qt::Key_F11);
            break;
        case Leave::Escape:
            type(Qt::Key_Escape);
            break;
        case Leave::DoubleClick:
            QTest::mouseDClick(readoutField("Label2"), Qt::LeftButton);
            break;
        }
    }
};

TEST_P(FullScreenTest, coversTheScreenWithTheReadoutCentredAndLeavesForTheStateBefore)
{
    if (GetParam().maximisedBefore) {
        Form1->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMaximized() && outerSize() != QSize(707, 303); }));
    }
    // Taken only once the window has settled, as the end of the test compares against both values.
    const QRect before = Form1->frameGeometry();
    const Qt::WindowStates stateBefore = Form1->windowState();

    type(Qt::Key_F11);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return Form1->isFullScreen() && Form1->geometry() == Form1->screen()->geometry(); }));
    QApplication::processEvents();
    const int leftMargin = readoutField("Label5")->x();
    const QRect right = readoutField("Label1")->geometry();
    // Left and right margins may differ by 2 pixels, since places are whole pixels.
    EXPECT_NEAR(leftMargin, Form1->width() - right.x() - right.width(), 2);
    // Button1 normally stands at 80 and Label5 at 10, so both must have moved equally: a margin of
    // 110 puts the button at 180.
    EXPECT_EQ(mainButton("Button1")->x() - 80, leftMargin - 10) << "the buttons move with the fields";
    EXPECT_EQ(fontPixels("Label2"), static_cast<int>(200 * Form1->width() / 700.0));
    type(Qt::Key_Return);
    EXPECT_EQ(mainButton("Button1")->text(), "Stop") << "the keys work in full screen";
    // Stops the clock again. Reset is disabled while it runs and could not take the focus that
    // F11OnReset gives it.
    type(Qt::Key_Return);

    leave(GetParam().leave);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->isFullScreen(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form1->frameGeometry() == before; }))
        << Form1->frameGeometry().width() << " x " << Form1->frameGeometry().height();
    EXPECT_EQ(Form1->windowState(), stateBefore);
    // The shift that centred the buttons is gone, whether the window returns to normal or to
    // maximised.
    EXPECT_EQ(mainButton("Button1")->x(), 80);
}

// Both earlier states and all four ways out appear, though not every pairing of them.
INSTANTIATE_TEST_SUITE_P(Leaving, FullScreenTest,
                         ::testing::Values(FullScreenCase{"f11FromNormal", false, Leave::F11},
                                           FullScreenCase{"escapeFromMaximised", true, Leave::Escape},
                                           FullScreenCase{"f11OnResetFromMaximised", true, Leave::F11OnReset},
                                           FullScreenCase{"doubleClickFromNormal", false, Leave::DoubleClick}),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace chrovant::testing
