#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/Units.h"

using namespace platform;

struct UnitCase {
    const char* name;
    int units;
    int xPixels;
    int yPixels;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitsToPixels : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitsToPixels, ConvertsAtNinetySixDpi) {
    const UnitCase& c = GetParam();
    EXPECT_EQ(unitsToPixelsX(c.units), c.xPixels);
    EXPECT_EQ(unitsToPixelsY(c.units), c.yPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnitsToPixels,
    ::testing::Values(UnitCase{"zero", 0, 0, 0}, UnitCase{"login_width", 1938, 424, 485},
                      UnitCase{"login_height", 736, 161, 184}, UnitCase{"exact_multiple", 32, 7, 8},
                      UnitCase{"half_pixel_rounds_up_x", 16, 4, 4},
                      UnitCase{"half_pixel_rounds_up_y", 2, 0, 1},
                      UnitCase{"negative_rounds_away_from_zero", -301, -66, -75},
                      UnitCase{"frame_width", 1979, 433, 495}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Units, PixelsSurviveARoundTripThroughUnits) {
    for (int pixels = -2000; pixels <= 4000; ++pixels) {
        ASSERT_EQ(unitsToPixelsX(pixelsToUnitsX(pixels)), pixels) << pixels;
        ASSERT_EQ(unitsToPixelsY(pixelsToUnitsY(pixels)), pixels) << pixels;
    }
}

TEST(Units, UnitsComeBackWithinHalfAPixel) {
    for (int units = -5000; units <= 20000; ++units) {
        ASSERT_LE(std::abs(pixelsToUnitsX(unitsToPixelsX(units)) - units), 2) << units;
        ASSERT_LE(std::abs(pixelsToUnitsY(unitsToPixelsY(units)) - units), 2) << units;
    }
}

TEST(Units, ScreenWidthsInUnits) {
    EXPECT_EQ(pixelsToUnitsX(1024), 4681);
    EXPECT_EQ(pixelsToUnitsY(768), 3072);
    EXPECT_EQ(pixelsToUnitsX(800), 3657);
}
