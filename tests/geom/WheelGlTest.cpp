#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geom/Wheel.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double pi = 3.141592653589793;

std::vector<Vector3> wheelVertices(double distance) {
    return allVertices(captureFeedback([&] { drawWheel(distance); }, 1));
}

TEST(Wheel, FullTurnDrawsTheSamePicture) {
    const std::vector<Vector3> a = wheelVertices(0);
    const std::vector<Vector3> b = wheelVertices(0.3 * 2 * pi);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a[i].x, b[i].x, 1e-4);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-4);
        EXPECT_NEAR(a[i].z, b[i].z, 1e-4);
    }
    // A quarter turn is a different picture.
    const std::vector<Vector3> c = wheelVertices(0.3 * pi / 2);
    ASSERT_EQ(a.size(), c.size());
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, (a[i] - c[i]).length());
    EXPECT_GT(largest, 0.1);
}

TEST(Wheel, StandsOnTheOriginWithItsAxleAlongX) {
    const std::vector<Vector3> v = wheelVertices(0.7);
    ASSERT_FALSE(v.empty());
    double lowest = 1, highest = -1;
    for (const Vector3& p : v) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        EXPECT_LE(std::abs(p.x), 0.03 + 1e-4);  // the wheel is 0.06 thick along its axle
        EXPECT_LE(std::hypot(p.y - 0.3, p.z), 0.3 + 1e-4);
    }
    // The tyre's polygon of 29 sides touches the ground within its sagitta.
    EXPECT_NEAR(lowest, 0, 0.3 * (1 - std::cos(pi / 29)) + 1e-4);
    EXPECT_NEAR(highest, 0.6, 0.3 * (1 - std::cos(pi / 29)) + 1e-4);
}

// Spoke tips sit 0.24 from the hub (0, 0.3, 0); the first spoke points up at
// distance 0, and rolling further turns the wheel so that its bottom moves
// towards +z and its top towards -z.
TEST(Wheel, SpokesTurnWithTheDistanceRolled) {
    for (double turn : {0.0, pi / 2, 1.0, pi}) {
        SCOPED_TRACE(turn);
        const std::vector<Vector3> v = wheelVertices(0.3 * turn);
        for (int k = 0; k < 3; ++k) {
            const double a = turn - 2 * pi * k / 3;  // spoke k, measured from +y towards -z
            const Vector3 tip(0, 0.3 + 0.24 * std::cos(a), -0.24 * std::sin(a));
            const int onRing = static_cast<int>(std::count_if(v.begin(), v.end(), [&](const Vector3& p) {
                return std::abs((p - tip).length() - 0.02) < 2e-4;
            }));
            EXPECT_GE(onRing, 15) << "spoke " << k;
        }
    }
}

TEST(Wheel, TurnIsClockwiseAboutTheAxle) {
    EXPECT_DOUBLE_EQ(wheelTurnDegrees(0), 0);
    EXPECT_NEAR(wheelTurnDegrees(0.3 * pi), -180, 1e-9);
    EXPECT_NEAR(wheelTurnDegrees(-0.3), 180 / pi, 1e-9);
}

TEST(Wheel, RoutinesWithTooFewSamplesDrawNothing) {
    for (int count : {1, 0, -4}) {
        SCOPED_TRACE(count);
        const auto prims = captureFeedback([&] {
            drawWheelBand(0.3, 0.03, count);
            drawWheelSide(count, 0.24, 0.3, 0.03);
            drawWheelSpoke(0.24, 0.02, count);
        }, 1);
        EXPECT_TRUE(prims.empty());
        EXPECT_EQ(firstGlError(), 0u);
    }
}

TEST(Wheel, RoutinesCloseTheirCircles) {
    // Band: every vertex at radius r, at z = +-h; the side ring: between a and b at z.
    for (const Vector3& p : allVertices(captureFeedback([] { drawWheelBand(0.3, 0.03, 7); }, 1))) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 0.3, 1e-4);
        EXPECT_NEAR(std::abs(p.z), 0.03, 1e-4);
    }
    const auto side = captureFeedback([] { drawWheelSide(7, 0.24, 0.3, -0.03); }, 1);
    for (const Vector3& p : allVertices(side)) {
        const double r = std::hypot(p.x, p.y);
        EXPECT_TRUE(std::abs(r - 0.24) < 1e-4 || std::abs(r - 0.3) < 1e-4) << r;
        EXPECT_NEAR(p.z, -0.03, 1e-4);
    }
    // Six quads cover the whole ring: their corners at radius b reach every sixth of the turn.
    for (int i = 0; i < 6; ++i) {
        const Vector3 corner(0.3 * std::cos(pi * i / 3), 0.3 * std::sin(pi * i / 3), -0.03);
        const std::vector<Vector3> v = allVertices(side);
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const Vector3& p) { return (p - corner).length() < 1e-4; }))
            << i;
    }
    for (const Vector3& p : allVertices(captureFeedback([] { drawWheelSpoke(0.24, 0.02, 5); }, 1))) {
        EXPECT_NEAR(std::hypot(p.x, p.z), 0.02, 1e-4);
        EXPECT_TRUE(std::abs(p.y) < 1e-4 || std::abs(p.y - 0.24) < 1e-4) << p.y;
    }
}

}  // namespace
