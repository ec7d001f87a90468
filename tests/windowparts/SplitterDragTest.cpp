#include <QWidget>

#include <gtest/gtest.h>

#include "platform/dw/view/DataWindowControl.h"
#include "windowparts/SplitterDrag.h"

namespace {

// The quotation window's bar, lists and strip at their designed places.
class Splitter : public ::testing::Test {
  protected:
    Splitter() {
        drag.place(bar, {2121, 704, 1065, 112});
        drag.place(upper, {1120, 52, 3351, 632});
        drag.place(lower, {1111, 824, 3374, 1708});
        const int tops[] = {712, 708, 704, 716, 732};
        for (int i = 0; i < 5; ++i)
            drag.place(strip[i], {1000, tops[i], 300, 64});
    }

    QWidget window;
    QWidget* bar = new QWidget(&window);
    platform::DataWindowControl* upper = new platform::DataWindowControl(&window);
    platform::DataWindowControl* lower = new platform::DataWindowControl(&window);
    QList<QWidget*> strip{new QWidget(&window), new QWidget(&window), new QWidget(&window),
                          new QWidget(&window), new QWidget(&window)};
    SplitterDrag drag{bar, upper, lower, strip, {}};
};

TEST_F(Splitter, BarTopFollowsThePointerAndTheListsShareTheHeight) {
    drag.step(900, true);
    EXPECT_EQ(drag.placeOf(bar), QRect(2121, 900, 1065, 112));
    EXPECT_EQ(drag.placeOf(upper), QRect(1120, 52, 3351, 830));
    EXPECT_EQ(drag.placeOf(lower), QRect(1111, 1010, 3374, 1522));
    for (QWidget* control : strip)
        EXPECT_EQ(drag.placeOf(control).y(), 900);
}

TEST_F(Splitter, LowerListKeepsItsBottomThroughAnyNumberOfSteps) {
    for (int y : {900, 760, 1500, 704, 1200}) {
        drag.step(y, true);
        const QRect lower = drag.placeOf(this->lower);
        EXPECT_EQ(lower.y() + lower.height(), 2532) << y;
        EXPECT_EQ(lower.y(), y + 110) << y;
    }
}

TEST_F(Splitter, NothingMovesWithoutTheLeftButton) {
    drag.step(900, false);
    EXPECT_EQ(drag.placeOf(bar).y(), 704);
    EXPECT_EQ(drag.placeOf(upper).height(), 632);
}

TEST_F(Splitter, BarStopsBeforeEitherListVanishes) {
    drag.step(0, true);
    EXPECT_EQ(drag.placeOf(upper).height(), SplitterDrag::kMinimumHeight);
    drag.step(5000, true);
    EXPECT_EQ(drag.placeOf(lower).height(), SplitterDrag::kMinimumHeight);
    EXPECT_EQ(drag.placeOf(lower).y() + drag.placeOf(lower).height(), 2532);
}

}  // namespace
