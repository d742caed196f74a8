/*
 * Checks how the morph parameter t is turned into roundness, corner positions and triangle
 * colours. The parameter runs from the solid at 0 to its dual at 1, with stage boundaries at the
 * quarters, and values outside that range must give the same result as the nearer end. Positions
 * are tried first on a hand-made single point, where each coordinate reveals which source it came
 * from, and then on the real cube.
 */
#include "scenes/polyhedra/MorphSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MorphSchedule, ClampRamp) {
    struct Case { double x, expected; };
    const Case cases[] = {{-5, 0}, {0, 0}, {0.3, 0.3}, {0.999, 0.999}, {1, 1}, {7, 1},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    // The comparison is exact because values inside 0 to 1 must pass through unrounded. NaN has to
    // come out as 0, which a clamp gets right only if its comparisons are arranged so that their
    // failure leads to 0.
    for (const Case& c : cases) EXPECT_EQ(clampRamp(c.x), c.expected) << c.x;
}

TEST(MorphSchedule, Sphericity) {
    struct Case { double t, s; };
    // Flat at both ends, spherical through the middle stages, ramps in between.
    const Case cases[] = {{-1, 0}, {0, 0},     {0.125, 0.5}, {0.25, 1}, {0.4, 1}, {0.5, 1},
                          {0.75, 1}, {0.875, 0.5}, {1, 0},   {2, 0}};
    // 0.125 is halfway through the first quarter and 0.875 halfway through the last, so both give
    // 0.5.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(morphSphericity(c.t), c.s) << "t = " << c.t;
}

// A one-point geometry whose three positions are easy to tell apart.
MorphGeometry onePoint() {
    // Only the three point lists are filled, so this geometry serves functions that read positions
    // but not the mesh or the labels.
    MorphGeometry g;
    g.flatPoints = {{1, 0, 0}};
    g.spherePoints = {{0, 2, 0}};
    g.dualPoints = {{0, 0, 3}};
    return g;
}

// The blend is a straight line between the points, not an arc: at 0.125 half of (1, 0, 0) plus
// half of (0, 2, 0) gives (0.5, 1, 0), and at 0.875 half of (0, 2, 0) plus half of (0, 0, 3) gives
// (0, 1, 1.5).
TEST(MorphSchedule, CornerPosition) {
    const MorphGeometry g = onePoint();
    struct Case { double t; Vector3 expected; };
    const Case cases[] = {
        {-1, {1, 0, 0}},   {0, {1, 0, 0}},      {0.125, {0.5, 1, 0}}, {0.25, {0, 2, 0}},
        {0.4, {0, 2, 0}},  {0.5, {0, 2, 0}},    {0.75, {0, 2, 0}},    {0.875, {0, 1, 1.5}},
        {1, {0, 0, 3}},    {2, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Vector3 p = morphCornerPosition(g, 0, c.t);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x);
        EXPECT_DOUBLE_EQ(p.y, c.expected.y);
        EXPECT_DOUBLE_EQ(p.z, c.expected.z);
    }
}

TEST(MorphSchedule, CornersOfARealSolidAtTheStageBoundaries) {
    const MorphGeometry g = buildMorphGeometry(cubeKind);
    for (std::size_t k = 0; k < g.flatPoints.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR((morphCornerPosition(g, static_cast<int>(k), 0) - g.flatPoints[k]).length(), 0, 1e-15);
        // From 0.25 to 0.75 the corners rest on the sphere of radius 2, whatever their flat or
        // dual distance was.
        for (double t : {0.25, 0.5, 0.75}) EXPECT_NEAR(morphCornerPosition(g, static_cast<int>(k), t).length(), 2, 1e-12);
        EXPECT_NEAR((morphCornerPosition(g, static_cast<int>(k), 1) - g.dualPoints[k]).length(), 0, 1e-15);
    }
}

TEST(MorphSchedule, TriangleColour) {
    // Palette 2 is (0.25, 0.15, 0.98) and palette 5 is (0.9, 0.07, 0.89): solid face colour 2,
    // dual face colour 5.
    const double P[3] = {0.25f, 0.15f, 0.98f};
    // Both arrays need the float suffix: 0.15f widened to double differs from 0.15 by about 6e-9,
    // far more than the 1e-12 allowed below.
    const double D[3] = {0.9f, 0.07f, 0.89f};
    struct Case { double t; double expected[3]; };
    // The solid's colour holds up to 0.25, fades to white at 0.5, and the dual's colour is
    // complete at 0.75. At 0.375 the red channel is (1 + 0.25) / 2 = 0.625.
    const Case cases[] = {
        {-1, {P[0], P[1], P[2]}},
        {0, {P[0], P[1], P[2]}},
        {0.25, {P[0], P[1], P[2]}},
        {0.375, {(1 + P[0]) / 2, (1 + P[1]) / 2, (1 + P[2]) / 2}},
        {0.5, {1, 1, 1}},
        {0.625, {(1 + D[0]) / 2, (1 + D[1]) / 2, (1 + D[2]) / 2}},
        {0.75, {D[0], D[1], D[2]}},
        {1, {D[0], D[1], D[2]}},
        {2, {D[0], D[1], D[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const MorphColour colour = morphTriangleColour(c.t, 2, 5);
        EXPECT_NEAR(colour.r, c.expected[0], 1e-12);
        EXPECT_NEAR(colour.g, c.expected[1], 1e-12);
        EXPECT_NEAR(colour.b, c.expected[2], 1e-12);
    }
}

TEST(MorphSchedule, ColourIndexOutsideThePaletteIsWhite) {
    // -1 and 6 are the nearest indices on either side of the palette. Each bad index is read at
    // the end where it alone decides the colour, so the valid 0 beside it has no influence.
    for (int bad : {-1, 6, 1000}) {
        const MorphColour solid = morphTriangleColour(0, bad, 0);
        const MorphColour dual = morphTriangleColour(1, 0, bad);
        EXPECT_EQ(solid.r + solid.g + solid.b, 3) << bad;
        EXPECT_EQ(dual.r + dual.g + dual.b, 3) << bad;
    }
}

}  // namespace
