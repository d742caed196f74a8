#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "scenes/crosscap/CrossCapSurfaces.h"

namespace {

std::string at(double u, double v, double m) {
    return "u=" + std::to_string(u) + " v=" + std::to_string(v) + " m=" + std::to_string(m);
}

// Distance of a point from the circle of radius 2 around the z axis in the x-y plane.
double distanceFromCentreCircle(const Vector3& p) { return std::hypot(std::hypot(p.x, p.y) - 2, p.z); }

// Central differences with a step ten times the normal's own: a second route to the tangents.
Vector3 crossCapTangentU(double u, double v, double m) {
    return (crossCapPoint(u + 1e-4, v, m) - crossCapPoint(u - 1e-4, v, m)) * (1 / 2e-4);
}
Vector3 crossCapTangentV(double u, double v, double m) {
    return (crossCapPoint(u, v + 1e-4, m) - crossCapPoint(u, v - 1e-4, m)) * (1 / 2e-4);
}

const double kVs[] = {0.0, 0.1, 0.25, 0.37, 0.5, 0.62, 0.75, 0.9};

}  // namespace

TEST(CrossCapPoint, MorphZeroIsMoebiusStripOfRadiusTwoAndHalfWidthQuarter) {
    for (double v : kVs) {
        // Ends of the cross-segment a quarter away from the centre circle, its middle on it.
        SCOPED_TRACE(at(0, v, 0));
        EXPECT_NEAR(distanceFromCentreCircle(crossCapPoint(0, v, 0)), 0.25, 1e-12);
        EXPECT_NEAR(distanceFromCentreCircle(crossCapPoint(1, v, 0)), 0.25, 1e-12);
        EXPECT_NEAR(distanceFromCentreCircle(crossCapPoint(0.5, v, 0)), 0, 1e-12);
        // The cross-segment is straight: every point lies on the line from its ends,
        // and the ends lie on opposite sides of the centre circle.
        const Vector3 a = crossCapPoint(0, v, 0);
        const Vector3 b = crossCapPoint(1, v, 0);
        for (double u : {0.1, 0.3, 0.7, 0.95}) {
            const Vector3 p = crossCapPoint(u, v, 0);
            EXPECT_NEAR((p - a).cross(b - a).length(), 0, 1e-12) << "u=" << u;
        }
        EXPECT_NEAR((b - a).length(), 0.5, 1e-12);
        // The segment lies in the half-plane through the z axis at the angle 6.283058 v.
        const double psi = crossCapFullTurn * v;
        EXPECT_NEAR(a.x * std::sin(psi) - a.y * std::cos(psi), 0, 1e-12);
        EXPECT_NEAR(b.x * std::sin(psi) - b.y * std::cos(psi), 0, 1e-12);
    }
}

TEST(CrossCapPoint, MorphZeroSegmentTurnsHalfARevolutionPerTurn) {
    // At v = 0 the segment is radial, outer end first; after one turn it comes back reversed
    // (within the slack of 3.141529 against pi).
    EXPECT_NEAR((crossCapPoint(0, 0, 0) - Vector3(2.25, 0, 0)).length(), 0, 1e-12);
    EXPECT_NEAR((crossCapPoint(1, 0, 0) - Vector3(1.75, 0, 0)).length(), 0, 1e-12);
    EXPECT_NEAR((crossCapPoint(0, 1, 0) - crossCapPoint(1, 0, 0)).length(), 0, 1e-3);
    // Halfway round it stands upright.
    const Vector3 top = crossCapPoint(0, 0.5, 0);
    const Vector3 bottom = crossCapPoint(1, 0.5, 0);
    EXPECT_NEAR(top.z, 0.25, 1e-6);
    EXPECT_NEAR(bottom.z, -0.25, 1e-6);
    EXPECT_NEAR(std::hypot(top.x, top.y), 2, 1e-4);
}

TEST(CrossCapPoint, BoundaryIsOneCurveForEveryMorph) {
    // The edge u = 1 over one turn is the edge u = 0 over the next turn.
    for (double m : {0.0, 0.3, 0.75, 1.0}) {
        for (double v : kVs) {
            SCOPED_TRACE(at(1, v, m));
            EXPECT_NEAR((crossCapPoint(1, v, m) - crossCapPoint(0, v + 1, m)).length(), 0, 1e-3);
        }
    }
}

TEST(CrossCapPoint, MorphOneBoundaryIsPlaneCircleOfRadius2_25) {
    for (int i = 0; i <= 40; ++i) {
        const double v = i * 0.05;  // v in [0, 2]: the whole boundary
        SCOPED_TRACE(at(0, v, 1));
        const Vector3 p = crossCapPoint(0, v, 1);
        EXPECT_NEAR(p.y, 0, 1e-12);
        EXPECT_NEAR(p.length(), 2.25, 1e-12);
    }
    // The circle is run through once: a quarter of the way it is at the top.
    EXPECT_NEAR((crossCapPoint(0, 0.5, 1) - Vector3(0, 0, 2.25)).length(), 0, 1e-4);
    EXPECT_NEAR((crossCapPoint(0, 1, 1) - Vector3(-2.25, 0, 0)).length(), 0, 1e-3);
}

TEST(CrossCapPoint, MorphOneCrossCurvesPassThroughYAxisAtHalf) {
    for (double v : kVs) {
        SCOPED_TRACE(at(0.5, v, 1));
        const Vector3 p = crossCapPoint(0.5, v, 1);
        EXPECT_NEAR(p.x, 0, 1e-12);
        EXPECT_NEAR(p.z, 0, 1e-12);
        // Worked by hand: at u = 1/2 the ends cancel and 3/4 of F remains.
        EXPECT_NEAR(p.y, 0.75 * (std::sin(crossCapFullTurn * v) - 2), 1e-12);
        // Each cross-curve joins opposite points of the boundary circle.
        EXPECT_NEAR((crossCapPoint(0, v, 1) + crossCapPoint(1, v, 1)).length(), 0, 1e-12);
    }
}

TEST(CrossCapNormal, UnitAndPerpendicularToBothTangents) {
    for (double m : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        for (double u : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            for (double v : {0.05, 0.2, 0.45, 0.6, 0.85}) {
                SCOPED_TRACE(at(u, v, m));
                const Vector3 n = crossCapNormal(u, v, m);
                const Vector3 tu = crossCapTangentU(u, v, m);
                const Vector3 tv = crossCapTangentV(u, v, m);
                EXPECT_NEAR(n.length(), 1, 1e-12);
                EXPECT_NEAR(n.dot(tu) / tu.length(), 0, 1e-3);
                EXPECT_NEAR(n.dot(tv) / tv.length(), 0, 1e-3);
                // Negated: the normal points against tu x tv.
                EXPECT_LT(n.dot(tu.cross(tv)), 0);
            }
        }
    }
}

TEST(CrossCapNormal, MoebiusStripEdgesFaceTheSameSideAsTheirNeighbours) {
    // At m = 0 the strip is flat across: its normal barely changes between the
    // edge row and the rows next to it, at u = 0 as at u = 1.
    for (double v : kVs) {
        SCOPED_TRACE(at(1, v, 0));
        EXPECT_GT(crossCapNormal(1, v, 0).dot(crossCapNormal(28 / 29.0, v, 0)), 0.99);
        EXPECT_GT(crossCapNormal(0, v, 0).dot(crossCapNormal(1 / 29.0, v, 0)), 0.99);
        // And it is perpendicular to the straight cross-segment there.
        const Vector3 ruling = crossCapPoint(1, v, 0) - crossCapPoint(0, v, 0);
        EXPECT_NEAR(crossCapNormal(1, v, 0).dot(ruling) / ruling.length(), 0, 1e-4);
    }
}

TEST(CrossCapNormal, EdgeNormalMatchesForwardDifferenceWhereThatIsSound) {
    // Away from m = 0 the step back from u = 1 agrees with the step forward,
    // except near points where the surface is nearly singular (the two
    // differences nearly parallel) and no normal is well defined.
    int compared = 0;
    for (double m : {0.1, 0.5, 1.0}) {
        for (double v : kVs) {
            SCOPED_TRACE(at(1, v, m));
            const Vector3 p = crossCapPoint(1, v, m);
            const Vector3 a = crossCapPoint(1 + 1e-5, v, m) - p;
            const Vector3 b = crossCapPoint(1, v + 1e-5, m) - p;
            if (a.cross(b).length() < 0.01 * a.length() * b.length()) continue;
            ++compared;
            EXPECT_GT(crossCapNormal(1, v, m).dot(-(a.cross(b)).normalized()), 0.9999);
        }
    }
    EXPECT_GT(compared, 20);
}

TEST(CrossCapNormal, NonFiniteArgumentsStillGiveAUnitVector) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Vector3& n : {crossCapNormal(nan, 0.2, 0.5), crossCapNormal(0.5, inf, 0.5), crossCapNormal(0.5, 0.2, nan)}) {
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        EXPECT_NEAR(n.length(), 1, 1e-12);
    }
}

TEST(BandPoint, CoreCircleOfRadiusTwoCoveredTwice) {
    for (double v : {0.0, 0.1, 0.2, 0.3, 0.4}) {
        SCOPED_TRACE("v=" + std::to_string(v));
        const Vector3 p = bandPoint(0, v);
        EXPECT_NEAR(p.y, 0, 1e-12);
        EXPECT_NEAR(p.length(), 2, 1e-12);
        EXPECT_NEAR((bandPoint(0, v + 0.5) - p).length(), 0, 1e-3);
    }
}

TEST(BandPoint, BoundaryCircleOfRadius1_2InPlaneXZero) {
    const Vector3 centre(0, 0, -2);
    for (int i = 0; i <= 20; ++i) {
        const double v = i * 0.05;
        SCOPED_TRACE("v=" + std::to_string(v));
        const Vector3 p = bandPoint(1, v);
        EXPECT_NEAR(p.x, 0, 1e-12);
        EXPECT_NEAR((p - centre).length(), 1.2, 1e-12);
    }
    // Covered once per turn: at a quarter turn it is at the top of the circle.
    EXPECT_NEAR((bandPoint(1, 0) - Vector3(0, 1.2, -2)).length(), 0, 1e-12);
    EXPECT_NEAR((bandPoint(1, 0.25) - Vector3(0, 0, -0.8)).length(), 0, 1e-4);
}

TEST(BandPoint, MidpointWorkedByHand) {
    // v = 0: P0 = (0, 0, 2), P1 = (0, 1.2, 2), P2 = (0, 2, -2), P3 = (0, 1.2, -2);
    // at u = 1/2 the Bezier point is (P0 + 3 P1 + 3 P2 + P3) / 8 = (0, 1.35, 0).
    EXPECT_NEAR((bandPoint(0.5, 0) - Vector3(0, 1.35, 0)).length(), 0, 1e-12);
}

TEST(BandNormal, UnitAndPerpendicularToBothTangents) {
    for (double u : {0.0, 0.1, 0.4, 0.7, 1.0}) {
        for (double v : {0.0, 0.13, 0.38, 0.5, 0.81}) {
            SCOPED_TRACE("u=" + std::to_string(u) + " v=" + std::to_string(v));
            const Vector3 n = bandNormal(u, v);
            const Vector3 tu = (bandPoint(u + 1e-5, v) - bandPoint(u - 1e-5, v)) * (1 / 2e-5);
            const Vector3 tv = (bandPoint(u, v + 1e-5) - bandPoint(u, v - 1e-5)) * (1 / 2e-5);
            EXPECT_NEAR(n.length(), 1, 1e-12);
            EXPECT_NEAR(n.dot(tu) / tu.length(), 0, 1e-3);
            EXPECT_NEAR(n.dot(tv) / tv.length(), 0, 1e-3);
            EXPECT_GT(n.dot(tu.cross(tv)), 0);  // not negated
            const Vector3 t = bandTangent(u, v);
            EXPECT_NEAR(t.length(), 1, 1e-12);
            EXPECT_NEAR(t.dot(tv) / tv.length(), 1, 1e-6);
        }
    }
}

TEST(UnitOr, FallsBackOnlyWithoutADirection) {
    const Vector3 fallback(0, 1, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{3, 0, 4}, {0.6, 0, 0.8}},
        {{0, 0, 1e-20}, {0, 0, 1}},  // tiny but usable
        {{0, 0, 0}, fallback},
        {{0, 0, 1e-300}, fallback},
        {{nan, 0, 0}, fallback},
        {{1, 0, nan}, fallback},
        {{1e300, 1e300, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + " " + std::to_string(c.in.z));
        const Vector3 r = unitOr(c.in, fallback);
        EXPECT_NEAR((r - c.out).length(), 0, 1e-12);
    }
}
