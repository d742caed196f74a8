/*
 * Checks vector arithmetic, rotation within a plane and the hue ramp on plain values, with no GL
 * state read or set. Most cases are tables whose SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GlHelpers.h"
#include "geom/Vector3.h"
#include "support/ExpectNear.h"

namespace {

TEST(Vector3, CrossProductIsRightHanded) {
    expectNear(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    expectNear(Vector3(0, 1, 0).cross(Vector3(0, 0, 1)), Vector3(1, 0, 0));
    expectNear(Vector3(2, 3, 4).cross(Vector3(2, 3, 4)), Vector3(0, 0, 0));
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_DOUBLE_EQ(Vector3(3, 4, 12).length(), 13);
    expectNear(Vector3(0, 0, 5).normalized(), Vector3(0, 0, 1));
}

// rotateInPlane takes the cosine and sine rather than the angle. The part of p along u and w turns
// from u towards w, and the part perpendicular to both stays: at 45 degrees (1, 0, 2) becomes (q,
// q, 2).
TEST(RotateInPlane, TurnsWithinThePlaneAndKeepsTheRest) {
    const Vector3 u(1, 0, 0), w(0, 1, 0);
    const double q = std::sqrt(0.5);
    struct Case {
        const char* what;
        Vector3 p;
        double c, s;
        Vector3 expected;
    } cases[] = {
        {"zero angle keeps p", {0.3, -2, 5}, 1, 0, {0.3, -2, 5}},
        {"90 degrees maps u to w", u, 0, 1, w},
        {"90 degrees maps w to -u", w, 0, 1, {-1, 0, 0}},
        {"perpendicular vector is unchanged", {0, 0, 7}, 0, 1, {0, 0, 7}},
        {"45 degrees with a perpendicular part", {1, 0, 2}, q, q, {q, q, 2}},
        {"180 degrees", {2, 3, 1}, -1, 0, {-2, -3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(rotateInPlane(c.p, u, w, c.c, c.s), c.expected);
    }
}

TEST(RotateInPlane, WorksInATiltedPlane) {
    // The plane's axes must be unit length and perpendicular for the turn to keep lengths, hence
    // the normalizing.
    const Vector3 u = Vector3(1, 1, 0).normalized();
    const Vector3 w(0, 0, 1);
    const Vector3 turned = rotateInPlane(u, u, w, 0, 1);
    expectNear(turned, w);
    const Vector3 off(1, -1, 0);  // perpendicular to both
    expectNear(rotateInPlane(off, u, w, std::cos(1.0), std::sin(1.0)), off);
}

// The ramp repeats every 0.5, with red at 0, green at 1/6 and blue at 1/3. Hue 0.75 therefore
// equals 0.25, midway from green to blue, giving (0, 0.5, 0.5); -1/12 equals 5/12, midway from
// blue back to red. Brightness scales all three channels.
TEST(HueColor, RunsThroughThePrimariesTwicePerUnit) {
    struct Case {
        double hue, brightness;
        Vector3 rgb;
    } cases[] = {
        {0, 1, {1, 0, 0}},          {1.0 / 6, 1, {0, 1, 0}},    {1.0 / 3, 1, {0, 0, 1}},
        {0.5, 1, {1, 0, 0}},        {1.0 / 12, 1, {0.5, 0.5, 0}}, {0.75, 1, {0, 0.5, 0.5}},
        {-0.25, 1, {0, 0.5, 0.5}},      {2.0, 1, {1, 0, 0}},        {1.0 / 12, 0.5, {0.25, 0.25, 0}},
        {-1.0 / 12, 1, {0.5, 0, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        expectNear(hueRgb(c.hue, c.brightness), c.rgb, 1e-9);
    }
}

TEST(HueColor, NegativeHueMatchesItsPositiveTwin) {
    for (double h : {-0.25, -0.1, -0.9, -3.3}) {
        SCOPED_TRACE(h);
        // Subtracting the floor brings a hue into 0 to 1, so -3.3 is compared with 0.7; a
        // remainder that kept its sign would not match.
        expectNear(hueRgb(h, 1), hueRgb(h - std::floor(h), 1), 1e-9);
    }
}

}  // namespace
