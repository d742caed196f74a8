// The fitted field of view: the viewer's 45 degrees wherever the view is as
// wide as its window or wider, and the window's horizontal field kept on
// narrower views, up to portrait and beyond.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/FieldOfView.h"

namespace {

constexpr double pi = 3.14159265358979323846;
double rad(double degrees) { return degrees * pi / 180; }
// The horizontal field, in degrees, of a view fovy degrees high at an aspect.
double horizontalDegrees(double fovy, double aspect) { return 2 * std::atan(std::tan(rad(fovy) / 2) * aspect) * 180 / pi; }

TEST(FieldOfView, AsWideAsTheWindowOrWiderKeeps45Degrees) {
    for (double aspect : {800.0 / 600, 16.0 / 9, 21.0 / 9, 32.0 / 9, 100.0})
        EXPECT_DOUBLE_EQ(FieldOfView::fittedVerticalDegrees(aspect), 45) << aspect;
}

TEST(FieldOfView, NarrowerViewsKeepTheWindowsHorizontalField) {
    const double window = horizontalDegrees(45, 4.0 / 3);
    EXPECT_NEAR(window, 57.82, 0.01);
    const struct {
        double aspect, fovy;
    } cases[] = {{5.0 / 4, 47.67}, {1, 57.82}, {9.0 / 16, 88.95}, {1.0 / 3, 117.77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        const double fovy = FieldOfView::fittedVerticalDegrees(c.aspect);
        EXPECT_NEAR(fovy, c.fovy, 0.01);
        EXPECT_NEAR(horizontalDegrees(fovy, c.aspect), window, 1e-9);
        EXPECT_GT(fovy, 45);
    }
}

TEST(FieldOfView, OtherBasesAndReferencesScaleAlike) {
    // A still framed for a square at 30 degrees, shown 1:2: the square's horizontal field.
    const double fovy = FieldOfView::fittedVerticalDegrees(0.5, 30, 1);
    EXPECT_NEAR(horizontalDegrees(fovy, 0.5), 30, 1e-9);
    EXPECT_DOUBLE_EQ(FieldOfView::fittedVerticalDegrees(2, 30, 1), 30);
}

TEST(FieldOfView, ExtremeAndNonsenseAspects) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_DOUBLE_EQ(FieldOfView::fittedVerticalDegrees(1e-6), FieldOfView::maximumVerticalDegrees);
    for (double bad : {0.0, -1.0, nan, inf}) EXPECT_DOUBLE_EQ(FieldOfView::fittedVerticalDegrees(bad), 45) << bad;
    EXPECT_DOUBLE_EQ(FieldOfView::fittedVerticalDegrees(0.5, 45, nan), 45);
}

TEST(FieldOfView, OnlyFittingChangesTheScenesField) {
    ASSERT_FALSE(FieldOfView::fitting());
    EXPECT_DOUBLE_EQ(FieldOfView::verticalDegrees(9.0 / 16), 45);
    FieldOfView::setFitting(true);
    EXPECT_NEAR(FieldOfView::verticalDegrees(9.0 / 16), 88.95, 0.01);
    EXPECT_DOUBLE_EQ(FieldOfView::verticalDegrees(16.0 / 9), 45);
    FieldOfView::setFitting(false);
    EXPECT_DOUBLE_EQ(FieldOfView::verticalDegrees(9.0 / 16), 45);
}

}  // namespace
