// The overlay's scale for a screen: the space the controls were laid out for
// fits whole at any aspect, and nonsense gives the plain scale of 1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "overlay/OverlayScale.h"

namespace {

TEST(OverlayScale, TheSpaceFitsOnTheShorterSideOfAnyScreen) {
    const struct {
        int width, height;
        double scale;
    } cases[] = {
        {800, 600, 1},        // the viewer's window: one unit a pixel
        {1920, 1080, 1.8},    // landscape 16:9: 600 units high, as wide as the screen makes it
        {1024, 768, 1.28},    // 4:3: exactly 800 x 600
        {1280, 1024, 1.6},    // 5:4: 800 units wide, 640 high
        {1080, 1920, 1.35},   // portrait 9:16: 800 units wide, 1422 high
        {3440, 1440, 2.4},    // 21:9
        {5120, 1440, 2.4},    // 32:9
        {3840, 2160, 3.6},
        {640, 480, 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const double s = OverlayScale::forMinimumSpace(c.width, c.height, 800, 600);
        EXPECT_DOUBLE_EQ(s, c.scale);
        EXPECT_GE(c.width / s, 800 - 1e-9);
        EXPECT_GE(c.height / s, 600 - 1e-9);
    }
}

TEST(OverlayScale, ScreensWithoutAreaAndBadSpacesGiveOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(OverlayScale::forMinimumSpace(0, 600, 800, 600), 1);
    EXPECT_EQ(OverlayScale::forMinimumSpace(800, -1, 800, 600), 1);
    EXPECT_EQ(OverlayScale::forMinimumSpace(800, 600, 0, 600), 1);
    EXPECT_EQ(OverlayScale::forMinimumSpace(800, 600, 800, nan), 1);
    EXPECT_EQ(OverlayScale::forMinimumSpace(800, 600, inf, 600), 1);
}

TEST(OverlayScale, PointsGoBothWaysAtTheScale) {
    OverlayScale::setPixelsPerUnit(1.35);
    const Vector2 u = OverlayScale::toUnits(Vector2(1080, 1920));
    EXPECT_NEAR(u.x, 800, 1e-9);
    const Vector2 p = OverlayScale::toPixels(u);
    EXPECT_NEAR(p.y, 1920, 1e-9);
    OverlayScale::setPixelsPerUnit(nan(""));
    EXPECT_EQ(OverlayScale::pixelsPerUnit(), 1);
}

}  // namespace
