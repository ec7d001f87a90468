#include <gtest/gtest.h>

#include "platform/display/Units.h"
#include "platform/ui/Window.h"
#include "signon/uf_centerwindows.h"
#include "support/windowhost/ScopedWindowTestHost.h"

struct CentreCase {
    const char* name;
    QSize screen;  // pixels; empty when the environment query fails
    int width;     // window size in units
    int height;
    int x;  // expected position in units
    int y;
};

void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.name;
}

class CenterWindows : public ::testing::TestWithParam<CentreCase> {};

// A 1024 x 768 screen measures 4681 x 3072 units.
TEST_P(CenterWindows, MovesTheWindowToHalfTheDifference) {
    const CentreCase& c = GetParam();
    testsupport::ScopedWindowTestHost host;
    if (c.screen.isEmpty())
        host.setScreenQueryFails(true);
    else
        host.setScreenSize(c.screen);
    platform::Window window(platform::WindowType::Main);
    window.setClassName(QStringLiteral("w_login"));
    window.resizeUnits(c.width, c.height);

    uf_centerwindows(&window);

    EXPECT_EQ(window.xUnits(), c.x);
    EXPECT_EQ(window.yUnits(), c.y);
    EXPECT_EQ(window.pos(), QPoint(platform::unitsToPixelsX(c.x), platform::unitsToPixelsY(c.y)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CenterWindows,
    ::testing::Values(
        CentreCase{"login_window", {1024, 768}, 1938, 736, 1371, 1168},
        CentreCase{"odd_difference_loses_its_half", {1024, 768}, 4681 - 301, 3072 - 301, 150, 150},
        CentreCase{"larger_than_screen_rounds_toward_zero",
                   {1024, 768},
                   4681 + 301,
                   3072 + 301,
                   -150,
                   -150},
        CentreCase{"same_size_as_screen", {1024, 768}, 4681, 3072, 0, 0},
        CentreCase{"query_fails_counts_as_empty_screen", {}, 1939, 737, -969, -368},
        CentreCase{"screen_beyond_16_bits_counts_as_largest", {8000, 768}, 767, 736, 16000, 1168}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CenterWindowsResized, UsesTheSizeAtTheMomentOfTheCall) {
    testsupport::ScopedWindowTestHost host;
    platform::Window window(platform::WindowType::Main);
    window.setClassName(QStringLiteral("w_pict"));
    window.resizeUnits(1000, 1000);
    uf_centerwindows(&window);
    EXPECT_EQ(window.xUnits(), 1840);
    window.resizeUnits(2000, 1000);
    EXPECT_EQ(window.xUnits(), 1840);
    uf_centerwindows(&window);
    EXPECT_EQ(window.xUnits(), 1340);
}
