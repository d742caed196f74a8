/*
 * Checks the geometry of the surface by numbers alone, without drawing. The kind, morph and cut go
 * in through built, and the tests follow the stages that come out: nine control points, 100 frames
 * along the spine, then a grid of positions and normals with 50 columns around each frame, and
 * finally the label corners taken from that grid. In position(i, j) the column i runs around the
 * tube and the row j along it. Vertices that have to coincide on screen are compared exactly,
 * computed values within a tolerance.
 */
#include "scenes/klein/KleinSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/ExpectNear.h"

namespace {

constexpr double pi = 3.141592653589793;

// Exact equality for each coordinate. Zero and minus zero count as equal, which matters when a
// negated normal is compared, and a NaN is equal to nothing.
bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Morph and cut must be set before the builds that read them: the morph shapes the spine, the cut
// shapes only the grid. With the default cut of 0 the tube is whole.
KleinSurface built(int kind, double morph, double cut = 0) {
    KleinSurface s(kind);
    s.morph = morph;
    s.cut = cut;
    s.buildSpine();
    s.buildGrid();
    return s;
}

// The finished bottle: c = 1.1, every phase complete.
const Vector3 bottle[9] = {{-2.2, 0, 0.99}, {-2.2, 0, 1.76}, {0, 0, 1.76},   {2.75, 0, 0.22}, {2.75, 2.2, 0.22},
                           {0, 2.2, 0.22},  {0, 0, 0.22},    {-2.2, 0, 0.22}, {-2.2, 0, 0.99}};

}  // namespace

// A control point holds the place of the spine in its plane as x and y, and the radius of the tube
// there as z. The finished bottle has equal first and last points, so its spine closes; the curled
// one ends at the same x and y but with radius 0.16 instead of 1.28.
TEST(KleinSurface, ControlPointsOfEachKind) {
    struct Case {
        const char* name;
        int kind;
        double morph;
        Vector3 points[9];
    };
    // The lengths scale with c, and the cases fit c = 0.6 + d / 6 with d = 3 morph: 0.65 at d =
    // 0.3, 0.8 at d = 1.2 and 1.1 at the end. The straight rectangle fits c = 0.6, which gives
    // steps of 1.2 and 1.5. While curling, the segments after the fourth point head at A, 2A, 3A,
    // 2A and 2A, so A = pi / 2 folds them up, back, down and back again. The radius sinks along
    // with it: 1.04 - 0.3 (1.04 - 0.13) = 0.767.
    const Case cases[] = {
        {"finished bottle", 2, 0,
         {bottle[0], bottle[1], bottle[2], bottle[3], bottle[4], bottle[5], bottle[6], bottle[7], bottle[8]}},
        {"bent to its end", 1, 1,
         {bottle[0], bottle[1], bottle[2], bottle[3], bottle[4], bottle[5], bottle[6], bottle[7], bottle[8]}},
        {"cut bottle", 7, 0.7,
         {bottle[0], bottle[1], bottle[2], bottle[3], bottle[4], bottle[5], bottle[6], bottle[7], bottle[8]}},
        {"mirrored bottle", 4, 0.3,
         {{2.2, 0, 0.99}, {2.2, 0, 1.76}, {0, 0, 1.76}, {-2.75, 0, 0.22}, {-2.75, 2.2, 0.22}, {0, 2.2, 0.22},
          {0, 0, 0.22}, {2.2, 0, 0.22}, {2.2, 0, 0.99}}},
        {"straight rectangle", 0, 0.5,
         {{-1.62, 0, 0.96}, {-1.2, 0, 0.96}, {0, 0, 0.96}, {1.5, 0, 0.96}, {2.7, 0, 0.96}, {4.2, 0, 0.96},
          {5.4, 0, 0.96}, {6.6, 0, 0.96}, {7.02, 0, 0.96}}},
        // d = 1.2: curled (A = pi / 2), c = 0.8, so g = 0.56, e = 0.16, f = 1.6, h = 2, z0 = 1.28.
        {"bending, curled", 1, 0.4,
         {{-2.16, 0, 1.28}, {-1.6, 0, 1.28}, {0, 0, 1.28}, {2, 0, 0.16}, {2, 1.6, 0.16}, {0, 1.6, 0.16},
          {0, 0, 0.16}, {-1.6, 0, 0.16}, {-2.16, 0, 0.16}}},
        // d = 0.3: a = 0.3, c = 0.65 (g 0.455, e 0.13, f 1.3, h 1.625, z0 1.04); A = 0.15 pi.
        {"bending, starting to curl", 1, 0.1,
         {{-1.755, 0, 1.04}, {-1.3, 0, 1.04}, {0, 0, 1.04},
          {1.625, 0, 0.767},
          {1.625 + 1.3 * std::cos(0.15 * pi), 1.3 * std::sin(0.15 * pi), 0.767},
          {1.625 + 1.3 * std::cos(0.15 * pi) + 1.625 * std::cos(0.3 * pi),
           1.3 * std::sin(0.15 * pi) + 1.625 * std::sin(0.3 * pi), 0.767},
          {1.625 + 1.3 * std::cos(0.15 * pi) + 1.625 * std::cos(0.3 * pi) + 1.3 * std::cos(0.45 * pi),
           1.3 * std::sin(0.15 * pi) + 1.625 * std::sin(0.3 * pi) + 1.3 * std::sin(0.45 * pi), 0.767},
          {1.625 + 1.3 * std::cos(0.15 * pi) + 2.925 * std::cos(0.3 * pi) + 1.3 * std::cos(0.45 * pi),
           1.3 * std::sin(0.15 * pi) + 2.925 * std::sin(0.3 * pi) + 1.3 * std::sin(0.45 * pi), 0.767},
          {1.625 + 1.3 * std::cos(0.15 * pi) + 3.38 * std::cos(0.3 * pi) + 1.3 * std::cos(0.45 * pi),
           1.3 * std::sin(0.15 * pi) + 3.38 * std::sin(0.3 * pi) + 1.3 * std::sin(0.45 * pi), 0.767}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KleinSurface s = built(c.kind, c.morph);
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            expectNear(s.spine.controlPoint(i), c.points[i], 1e-12);
        }
    }
}

// The frames are spread evenly in u from 0 to lastU, so while the surface grows the same 100 rows
// cover a longer piece of the curve. With d = 3 morph the growing cases fit u = d / 2: 0.6 at
// morph 0.4 and 0.75 at morph 0.5.
TEST(KleinSurface, FramesCoverThePartOfTheCurveGrownSoFar) {
    struct Case {
        const char* name;
        int kind;
        double morph;
        double lastU;
    };
    const Case cases[] = {{"rectangle", 0, 0.3, 0.5}, {"curled", 1, 0.4, 0.6}, {"half grown", 1, 0.5, 0.75},
                          {"bottle", 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KleinSurface s = built(c.kind, c.morph);
        expectNear(s.frames[0].splinePoint, s.spine.point(0), 1e-12);
        expectNear(s.frames[99].splinePoint, s.spine.point(c.lastU), 1e-12);
        // An inner frame is checked too, because correct ends alone would not show even spacing.
        // For the half grown case frame 50 sits at u = 50 x 0.75 / 99, about 0.379.
        expectNear(s.frames[50].splinePoint, s.spine.point(50 * c.lastU / 99), 1e-12);
    }
    // The straight rectangle stops at u = 0.5, x = (1.5 + 4 * 2.7 + 4.2) / 6.
    expectNear(built(0, 0).frames[99].centre, Vector3(2.75, 0, 0), 1e-12);
}

// Up is fixed to the z axis and side lies in the plane, so the tangent follows from their cross
// product. Zeros and the radius are compared exactly, since they should be set or copied rather
// than computed. The vector slopeVector + slope up is the direction of the surface normal where
// the ring meets up, tilted when the radius changes along the spine.
TEST(KleinSurface, FramesAreOrthonormalInThePlane) {
    const int kinds[] = {0, 1, 2, 4, 7};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const KleinSurface s = built(kind, kind == 1 ? 0.6 : 0.3);
        for (int j = 0; j < s.rows; ++j) {
            SCOPED_TRACE(j);
            const SpineFrame& f = s.frames[j];
            expectNear(f.up, Vector3(0, 0, 1), 0);
            EXPECT_EQ(f.centre.z, 0);
            EXPECT_EQ(f.side.z, 0);
            EXPECT_NEAR(f.side.length(), 1, 1e-12);
            expectNear(f.tangent, Vector3(0, 0, 1).cross(f.side), 1e-15);
            EXPECT_EQ(f.slopeVector.z, 0);
            EXPECT_EQ(f.radius, f.splinePoint.z);
            // Where the plane direction comes from the tangent itself, K = t x B is a unit vector.
            EXPECT_NEAR(f.slopeVector.dot(f.slopeVector) + f.slope * f.slope, 1, 1e-9);
        }
    }
}

// The spine leaves the common point heading along +x and comes back to it heading along -x. The
// radii agree but tangent and side are reversed, and this reversal is what makes the closed
// surface a Klein bottle instead of a torus.
TEST(KleinSurface, BottleEndsMeetReversed) {
    const KleinSurface s = built(2, 0);
    const SpineFrame& first = s.frames[0];
    const SpineFrame& last = s.frames[99];
    expectNear(first.centre, Vector3(-2.2, 0, 0), 1e-12);
    expectNear(last.centre, Vector3(-2.2, 0, 0), 1e-12);
    EXPECT_NEAR(first.radius, 0.99, 1e-12);
    EXPECT_NEAR(last.radius, 0.99, 1e-12);
    // The last frame sees a trace of the loop's y through the last span.
    expectNear(first.tangent, -1 * last.tangent, 1e-3);
    expectNear(first.side, -1 * last.side, 1e-3);
}

// Side flips between the end frames while up stays, so an angle phi on the last ring is -phi on
// the first. With phi = -pi + 2 pi i / 49, column 10 lies at -29 pi / 49 and meets column 39 at 29
// pi / 49, which is why column i is paired with 49 - i.
TEST(KleinSurface, SeamGluesTheEndToTheStartWithAReflection) {
    const int kinds[] = {2, 4, 7};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const KleinSurface s = built(kind, 0.2);
        for (int i = 0; i < s.columns; ++i) {
            SCOPED_TRACE(i);
            const Vector3 d = s.position(i, 99) - s.position(49 - i, 0);
            EXPECT_LT(d.length(), 0.001);
            // The normal field cannot be continued across the seam: the normals
            // there are opposite, up to the small radial part (about 0.0086 on
            // each side) that the steep rise of the radius leaves in both.
            EXPECT_LT((s.normal(i, 99) + s.normal(49 - i, 0)).length(), 0.02);
            EXPECT_LT(s.normal(i, 99).dot(s.normal(49 - i, 0)), -0.999);
        }
    }
}

TEST(KleinSurface, GluedGridLinesShareTheirVertices) {
    // Exactly equal, not merely close: any difference leaves a crack that the
    // background shows through.
    struct Case {
        int kind;
        double morph;
        double cut;
        bool closedAround;  // the last column is the first
        bool endsMeet;      // the last row is the first, reversed and facing the other way
    };
    const Case cases[] = {
        {2, 0, 0, true, true},          // the bottle
        {4, 0.3, 0, true, true},        // its mirror image, label anywhere
        {7, 0, 0, true, true},          // not cut yet
        {7, 0.4, 0.00001, false, true}, // half tubes: each a Moebius band, open along its cut
        {7, 0.8, 0.6, false, true},     // half-flattened halves
        {1, 1, 0, true, true},          // the end of the bending: the finished bottle
        {1, 0.5, 0, true, false},       // still growing along the spine
        {1, 0, 0, true, false},         // the closed cylinder
        {0, 1, 0, true, false},         // rolled up all the way
        {0, 0.5, 0, false, false},      // half rolled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " morph " + std::to_string(c.morph) + " cut " +
                     std::to_string(c.cut));
        const KleinSurface s = built(c.kind, c.morph, c.cut);
        const int last = s.columns - 1;
        bool aroundShared = true;
        for (int j = 0; j < s.rows; ++j) {
            // One differing row is enough to make this false. Comparing the result with the
            // expected flag also covers the open shapes, whose edges must not be welded together.
            aroundShared = aroundShared && same(s.position(last, j), s.position(0, j)) && same(s.normal(last, j), s.normal(0, j));
        }
        EXPECT_EQ(aroundShared, c.closedAround);
        bool endsShared = true;
        for (int i = 0; i < s.columns; ++i) {
            // The normal is expected negated because the two ends face opposite ways at the seam,
            // even though they share their points.
            endsShared = endsShared && same(s.position(i, s.rows - 1), s.position(last - i, 0)) &&
                         same(s.normal(i, s.rows - 1), -s.normal(last - i, 0));
        }
        EXPECT_EQ(endsShared, c.endsMeet);
    }
}

TEST(KleinSurface, ClosedTubeNormalsAreUnitAndAcrossTheRing) {
    struct Case {
        int kind;
        double morph;
    };
    const Case cases[] = {{0, 1}, {1, 0.2}, {1, 0.5}, {1, 0.9}, {2, 0}, {4, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.morph));
        const KleinSurface s = built(c.kind, c.morph);
        for (int j = 0; j < s.rows; ++j) {
            // The first and last columns are left out because they lack a neighbour on one side
            // within the grid.
            for (int i = 1; i + 1 < s.columns; ++i) {
                EXPECT_NEAR(s.normal(i, j).length(), 1, 1e-9);
                // A chord of a ring is perpendicular to the normal in its middle.
                const Vector3 chord = s.position(i + 1, j) - s.position(i - 1, j);
                EXPECT_NEAR(chord.dot(s.normal(i, j)), 0, 1e-9);
            }
            // The seam column is duplicated.
            expectNear(s.position(0, j), s.position(49, j), 1e-12);
        }
    }
}

TEST(KleinSurface, NormalPointsTowardsTheSpineWhereTheRadiusIsConstant) {
    // Rows around the neck's loop, where the radius stays 0.22.
    const KleinSurface s = built(2, 0);
    // These rows lie at u = 0.61 to 0.76, in the fourth and fifth of the curve's six spans. The
    // control points that shape those spans all have radius 0.22, so the slope vanishes and the
    // normal is purely radial. The product of -1 says that it points inwards.
    for (int j = 60; j <= 75; ++j) {
        SCOPED_TRACE(j);
        const SpineFrame& f = s.frames[j];
        ASSERT_NEAR(f.radius, 0.22, 1e-9);
        for (int i = 0; i < s.columns; ++i) {
            const Vector3 outward = (s.position(i, j) - f.centre) * (1 / f.radius);
            EXPECT_NEAR(s.normal(i, j).dot(outward), -1, 1e-9);
        }
    }
}

// Rolling bends the sheet around a circle whose radius shrinks while the arc length stays the
// same. The closure is the fraction of a full turn and follows 0.01 + 0.99 morph; it starts above
// 0 because a flat sheet would need an infinite radius.
TEST(KleinSurface, RectangleRollsUpKeepingItsWidth) {
    struct Case {
        double morph;
        double closure;
    };
    const Case cases[] = {{0, 0.01}, {0.5, 0.505}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morph);
        const KleinSurface s = built(0, c.morph);
        for (int j = 0; j < s.rows; j += 11) {
            SCOPED_TRACE(j);
            const SpineFrame& f = s.frames[j];
            ASSERT_NEAR(f.radius, 0.96, 1e-12);
            // At closure 0.01 the circle has radius 96 and the sheet covers about 0.063 rad of it,
            // which looks flat. The centre sits one radius below the spline point, so the middle
            // of the sheet stays where it is while the sides curl down.
            const double radius = 0.96 / c.closure;
            const Vector3 centre = f.splinePoint - radius * f.up;
            double first = 0, last = 0;
            for (int i = 0; i < s.columns; ++i) {
                const Vector3 r = s.position(i, j) - centre;
                EXPECT_NEAR(r.length(), radius, 1e-9);
                EXPECT_NEAR(r.dot(f.tangent), 0, 1e-12);
                const double angle = std::atan2(r.dot(f.side), r.dot(f.up));
                if (i == 0) first = angle;
                if (i == s.columns - 1) last = angle;
            }
            // The arc is always 2 pi rho long: a rectangle 2 pi 0.96 wide that rolls up.
            if (c.closure < 1) {
                // The closed case is left out because its last column is the first, so both have
                // the same angle and the difference would be 0 instead of a full turn.
                EXPECT_NEAR(radius * (last - first), 2 * pi * 0.96, 1e-9);
            }
            // Its middle stays at height rho above the spine line.
            EXPECT_NEAR((s.position(24, j) + s.position(25, j)).z * 0.5, 0.96, 0.96 * (1 - std::cos(pi / 49)) + 1e-12);
        }
    }
}

// Moving on from one kind to the next must not show, so every position and normal at the end of a
// stage has to agree with the start of the following one.
TEST(KleinSurface, SliderStagesJoinWithoutAJump) {
    struct Case {
        const char* name;
        int kindA;
        double morphA;
        int kindB;
        double morphB;
    };
    const Case cases[] = {{"rolled up = start of bending", 0, 1, 1, 0}, {"end of bending = bottle", 1, 1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KleinSurface a = built(c.kindA, c.morphA);
        const KleinSurface b = built(c.kindB, c.morphB);
        for (std::size_t k = 0; k < a.positions.size(); ++k) {
            expectNear(a.positions[k], b.positions[k], 1e-12);
            expectNear(a.normals[k], b.normals[k], 1e-12);
        }
    }
}

TEST(KleinSurface, MirroredBottleTurnedAboutZLiesOnTheBottleTurnedAboutX) {
    // Kind 4 is drawn turned by 180 degrees about z, kind 2 about x; ring j of
    // one lies on ring j of the other, shifted by half a turn.
    const KleinSurface mirrored = built(4, 0.07);
    const KleinSurface plain = built(2, 0);
    auto aboutZ = [](const Vector3& v) { return Vector3(-v.x, -v.y, v.z); };
    auto aboutX = [](const Vector3& v) { return Vector3(v.x, -v.y, -v.z); };
    for (int j = 0; j < 100; j += 3) {
        SCOPED_TRACE(j);
        // The last ring is the first one, run backwards.
        const bool glued = j == 99;
        // For row 99 the reference is frame 0 with the columns counted backwards, because that
        // ring repeats the first one. Column 10 is then measured at the angle of column 39.
        const SpineFrame& f = plain.frames[glued ? 0 : j];
        for (int i = 0; i < 50; ++i) {
            const Vector3 p = aboutZ(mirrored.position(i, j)) - aboutX(f.centre);
            EXPECT_NEAR(p.length(), f.radius, 1e-9);
            EXPECT_NEAR(p.dot(aboutX(f.tangent)), 0, 1e-9);
            // Angle around the ring, measured in kind 2's own frame, is phi + pi.
            const double phi = -pi + 2 * pi * (glued ? 49 - i : i) / 49;
            // Adding pi turns the ring by half a turn: the two rotations lead to the same tube,
            // but column i ends up on the opposite side of it.
            const Vector3 expected = aboutX(f.centre + f.radius * (std::cos(phi + pi) * f.up + std::sin(phi + pi) * f.side));
            expectNear(aboutZ(mirrored.position(i, j)), expected, 1e-9);
        }
    }
}

TEST(KleinSurface, BarelyCutHalvesAreHalfCircles) {
    const KleinSurface s = built(7, 0.7, 0.00001);
    // The share of the round shape left at this cut, 0.9999901. It scales the angle and also
    // weighs the arc against the flat band, so the radius and angle below can miss the pure half
    // circle slightly, hence the tolerance of 1e-4.
    const double p = 1 - 0.99 * 0.00001;
    for (int j = 0; j < s.rows; j += 7) {
        SCOPED_TRACE(j);
        const SpineFrame& f = s.frames[j];
        for (int i = 0; i < s.columns; ++i) {
            const Vector3 r = s.position(i, j) - f.centre;
            EXPECT_NEAR(r.length(), f.radius, 1e-4);
            EXPECT_NEAR(r.dot(f.tangent), 0, 1e-12);
            const double phi = (-pi / 2 + pi * i / 49) * p;
            EXPECT_NEAR(std::atan2(r.dot(f.side), r.dot(f.up)), phi, 1e-4);
            EXPECT_NEAR(s.normal(i, j).length(), 1, 1e-12);
        }
    }
    // The end columns reach just short of the sides.
    const Vector3 r = s.position(0, 30) - s.frames[30].centre;
    EXPECT_NEAR(std::atan2(r.dot(s.frames[30].side), r.dot(s.frames[30].up)), -pi / 2 * 0.9999901, 1e-6);
}

TEST(KleinSurface, FullyCutHalvesAreFlatBandsOfWidthOne) {
    const KleinSurface s = built(7, 1, 1);
    for (int j = 0; j < s.rows; j += 7) {
        SCOPED_TRACE(j);
        const SpineFrame& f = s.frames[j];
        // Without curvature across the band the normal depends only on the frame, so a single
        // vector serves for the whole row.
        const Vector3 flatNormal = (f.slopeVector + f.slope * f.up) * (1 / (f.slopeVector + f.slope * f.up).length());
        for (int i = 0; i < s.columns; ++i) {
            const Vector3 r = s.position(i, j) - f.centre;
            const double d = i / 49.0;
            // Mostly the flat band, plus a hundredth of an arc of +-0.0157 rad.
            EXPECT_NEAR(r.dot(f.side), 0.99 * (d - 0.5), 0.01 * f.radius * 0.0158);
            EXPECT_NEAR(r.dot(f.up), f.radius, f.radius * (1 - std::cos(0.0158)));
            expectNear(s.normal(i, j), flatNormal, 1e-3);
        }
        // The flat part contributes 0.99 and the remaining arc about 0.0003 times the radius, so
        // the width lands just above 0.99.
        const double width = (s.position(49, j) - s.position(0, j)).dot(f.side);
        EXPECT_GT(width, 0.99);
        EXPECT_LT(width, 1.0);
    }
}

// Only buildGrid runs between the cuts, which shows that the grid depends on the spine and the
// current cut and keeps nothing of the previous one. The tolerance of 0 asks for the same values
// again.
TEST(KleinSurface, CutBackToZeroRestoresTheWholeTube) {
    KleinSurface s = built(7, 0.4);
    const std::vector<Vector3> whole = s.positions;
    s.cut = 0.5;
    s.buildGrid();
    s.cut = 0;
    s.buildGrid();
    for (std::size_t k = 0; k < whole.size(); ++k) expectNear(s.positions[k], whole[k], 0);
}

TEST(KleinSurface, OutOfRangeMorphNeverGivesNaN) {
    // Besides values just outside 0 to 1 there are huge ones, which could overflow when multiplied
    // or squared, and a NaN, which slips through range checks because every ordering comparison
    // with it is false.
    const double morphs[] = {-1, 1.5, 1e300, -1e300, std::nan("")};
    const int kinds[] = {0, 1, 2, 4, 7};
    for (int kind : kinds) {
        for (double m : morphs) {
            SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(m));
            const KleinSurface s = built(kind, m);
            for (std::size_t k = 0; k < s.positions.size(); ++k) {
                // A sum is enough here: an infinite or NaN coordinate makes the sum infinite or
                // NaN as well, even when two infinities of opposite sign meet.
                ASSERT_TRUE(std::isfinite(s.positions[k].x + s.positions[k].y + s.positions[k].z));
                ASSERT_TRUE(std::isfinite(s.normals[k].x + s.normals[k].y + s.normals[k].z));
            }
        }
    }
}

TEST(KleinSurface, LabelGridFollowsThePatchAsDrawn) {
    const KleinSurface s = built(4, 0.07);
    struct Case {
        const char* name;
        LabelPatch patch;
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    // A patch lists its first and last row and column, then t0, t1, sFirst and sLast. Both limits
    // count as grid lines, so rows 14 to 24 give 11 rows of corners around 10 strips.
    const Case cases[] = {
        {"inside the grid", {{14, 24, 5, 45}, 0, 1, 0.1, 0.9}, 14, 24, 5, 45},
        {"the last rows and columns of the grid", {{95, 99, 40, 49}, 0.5, 1, 0, 1}, 95, 99, 40, 49},
        {"rows and columns past the grid left out", {{95, 104, -3, 52}, 0, 1, 0, 1}, 95, 99, 0, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments are the texture's width and height, and corner coordinates come
        // back in texels: s = 0.5 is u = 256 and t = 0.5 is v = 128.
        const LabelGrid g = s.labelGrid(c.patch, 512, 256);
        const int columns = c.lastColumn - c.firstColumn + 1, rows = c.lastRow - c.firstRow + 1;
        ASSERT_EQ(g.columns, columns);
        // Stops the test if the size is wrong, since the loop below indexes the corners row by row
        // without further checks.
        ASSERT_EQ(g.corners.size(), static_cast<std::size_t>(rows * columns));
        const RowGroup& r = c.patch.rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const LabelCorner& k = g.corners[static_cast<std::size_t>(j * columns + i)];
                const int row = c.firstRow + j, column = c.firstColumn + i;
                EXPECT_TRUE(same(k.position, s.position(column, row)));
                // Coordinates are measured over the patch as requested, not over the part left
                // after clipping; otherwise a clipped label would be squeezed. In the third case
                // column 0 lies 3 of 55 columns in, so u = 512 x 3 / 55, about 27.9, and row 99
                // lies 4 of 9 rows in, so v is about 113.8.
                const double sAt = c.patch.sFirst + (c.patch.sLast - c.patch.sFirst) * (column - r.firstColumn) /
                                                        (r.lastColumn - r.firstColumn);
                const double tAt = c.patch.t0 + (c.patch.t1 - c.patch.t0) * (row - r.first) / (r.last - r.first);
                EXPECT_NEAR(k.u, 512 * sAt, 1e-9);
                EXPECT_NEAR(k.v, 256 * tAt, 1e-9);
            }
    }
    // Equal first and last rows enclose no strip, so no corners are returned, not even the single
    // line. A patch that starts beyond row 99 likewise leaves nothing after clipping.
    EXPECT_TRUE(s.labelGrid({{30, 30, 0, 49}, 0, 1, 0, 1}, 512, 512).corners.empty());   // no strips
    EXPECT_TRUE(s.labelGrid({{120, 130, 0, 49}, 0, 1, 0, 1}, 512, 512).corners.empty());  // off the grid
}
