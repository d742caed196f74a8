/*
 * Checks the strip's geometry and its wheel list as plain numbers, without drawing anything. The
 * base is stripFrame, which gives the centre point c, the width direction w and the normal n at a
 * position x along the band; it is tested first against shapes with known answers. The samplers
 * for bands, end caps and map pieces are then compared with points built from that same frame, so
 * an error in stripFrame can make many later tests fail at once. The wheel tests set the clock by
 * hand and compare stored starts and positions with the times of the clicks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geom/Clock.h"
#include "scenes/moebius/MoebiusStrip.h"
#include "support/ExpectNear.h"

namespace {

constexpr double pi = 3.141592653589793;

// Comparisons with NaN are false and give no hint of the cause, so the almost flat cases test for
// finite values separately.
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Sets just the two values that shape the centre line and its turning; the other fields keep their
// defaults.
MoebiusStrip stripWith(double bend, double twist) {
    MoebiusStrip s;
    s.bend = bend;
    s.twist = twist;
    return s;
}

// [SECTION] stripFrame

TEST(StripFrame, FlatBandIsAStraightSegmentAlongY) {
    struct Case {
        double twist, x;
        Vector3 c;
    };
    // With no bend the twist has no effect: c.y is x - 0.5, so x = 0.25 gives -0.25 even with a
    // twist of 2 pi, and w and n are the same everywhere.
    const Case cases[] = {
        {pi, 0, {0, -0.5, 0}}, {pi, 1, {0, 0.5, 0}}, {pi, 0.5, {0, 0, 0}},
        {0, 0, {0, -0.5, 0}},  {0, 1, {0, 0.5, 0}},  {2 * pi, 0.25, {0, -0.25, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "twist " << k.twist << " x " << k.x);
        const StripFrame f = stripWith(0, k.twist).stripFrame(k.x);
        expectNear(f.c, k.c);
        expectNear(f.w, {0, 0, 1});
        expectNear(f.n, {-1, 0, 0});
    }
}

TEST(StripFrame, ClosedBandLiesOnTheCircleOfItsLength) {
    // The closed centre line is 15 long, so its circle has a radius of 15 / (2 pi), about 2.387.
    const double radius = 15 / (2 * pi);
    for (double twist : {pi, 0.0}) {
        const MoebiusStrip s = stripWith(1, twist);
        for (int i = 0; i <= 20; ++i) {
            SCOPED_TRACE(testing::Message() << "twist " << twist << " x " << i / 20.0);
            const StripFrame f = s.stripFrame(i / 20.0);
            EXPECT_NEAR(std::hypot(f.c.x, f.c.y), radius, 1e-12);
            EXPECT_NEAR(f.c.z, 0, 1e-12);
        }
        // Both ends must land on the same point, or the closed band would show a gap at the seam.
        expectNear(s.stripFrame(0).c, s.stripFrame(1).c, 1e-12);
    }
}

TEST(StripFrame, HalfTwistReversesTheWidthWhereTheEndsMeet) {
    const MoebiusStrip s = stripWith(1, pi);
    const StripFrame a = s.stripFrame(0), b = s.stripFrame(1);
    // After a half turn the left edge meets the right one and the front meets the back, so both
    // directions change sign while the centre point stays the same.
    expectNear(a.w, -1 * b.w);
    expectNear(a.n, -1 * b.n);
}

TEST(StripFrame, FullTwistAndNoTwistMatchAtTheEnds) {
    // With no turn or a whole turn the two ends fit without a flip, in contrast to the half twist
    // above.
    for (double twist : {0.0, 2 * pi}) {
        SCOPED_TRACE(twist);
        const MoebiusStrip s = stripWith(1, twist);
        expectNear(s.stripFrame(0).w, s.stripFrame(1).w);
        expectNear(s.stripFrame(0).n, s.stripFrame(1).n);
    }
}

TEST(StripFrame, UntwistedClosedBandIsACylinder) {
    const MoebiusStrip s = stripWith(1, 0);
    for (int i = 0; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const StripFrame f = s.stripFrame(i / 16.0);
        expectNear(f.w, {0, 0, 1});
        // The width stands upright, so the normal points away from the loop's axis.
        const double r = std::hypot(f.c.x, f.c.y);
        expectNear(f.n, {f.c.x / r, f.c.y / r, 0});
    }
}

// The frame is orthonormal and across the centre line for any bend and twist:
// checked against the centre line's own tangent, found by differences.
TEST(StripFrame, FrameIsOrthonormalAndAcrossTheCentreLine) {
    for (double bend : {0.0, 0.3, 0.7, 1.0}) {
        for (double twist : {0.0, pi, 2 * pi, 1.3}) {
            const MoebiusStrip s = stripWith(bend, twist);
            // The last position lies beyond 1 because wheels on later laps ask for such frames
            // too.
            for (double x : {0.0, 0.2, 0.5, 0.9, 1.0, 1.7}) {
                SCOPED_TRACE(testing::Message() << "bend " << bend << " twist " << twist << " x " << x);
                const StripFrame f = s.stripFrame(x);
                // A central difference over 2e-6. It is divided by its own length below, so the
                // result does not depend on how long the band is, and its rounding is why those
                // checks allow 1e-6 where the others allow 1e-12.
                const Vector3 tangent = s.stripFrame(x + 1e-6).c - s.stripFrame(x - 1e-6).c;
                EXPECT_NEAR(f.w.length(), 1, 1e-12);
                EXPECT_NEAR(f.n.length(), 1, 1e-12);
                EXPECT_NEAR(f.w.dot(f.n), 0, 1e-12);
                EXPECT_NEAR(f.w.dot(tangent) / tangent.length(), 0, 1e-6);
                EXPECT_NEAR(f.n.dot(tangent) / tangent.length(), 0, 1e-6);
            }
        }
    }
}

// Bending keeps the centre line's length at the blend of flat and closed lengths.
TEST(StripFrame, CentreLineLengthFollowsTheBend) {
    for (double bend : {0.0, 0.25, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(bend);
        const MoebiusStrip s = stripWith(bend, pi);
        double length = 0;
        // Short chords replace the curve, and with 4000 of them the closed loop comes out only
        // about 1.5e-6 too short, well inside the tolerance. A bend of 0.25 should give 0.75 * 1 +
        // 0.25 * 15 = 4.5.
        const int steps = 4000;
        for (int i = 0; i < steps; ++i)
            length += (s.stripFrame((i + 1.0) / steps).c - s.stripFrame(static_cast<double>(i) / steps).c).length();
        EXPECT_NEAR(length, (1 - bend) * 1 + bend * 15, 1e-4);
    }
}

// The cross-section turns by twist * bend / 2 at each end.
TEST(StripFrame, EndsTurnByHalfTheTwistTimesTheBend) {
    struct Case {
        double bend, twist, x, turn;
    };
    // The turn is twist * bend * (x - 0.5), zero in the middle of the band. For bend 1, twist pi
    // and x = 0.75 that is pi / 4; for bend 0.5 the same angle is reached at the end x = 1.
    const Case cases[] = {{0.5, pi, 1, pi / 4}, {0.5, pi, 0, -pi / 4}, {1, pi, 0.75, pi / 4}, {1, 2 * pi, 1, pi}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "bend " << k.bend << " x " << k.x);
        const StripFrame f = stripWith(k.bend, k.twist).stripFrame(k.x);
        EXPECT_NEAR(f.w.z, std::cos(k.turn), 1e-12);
    }
}

TEST(StripFrame, AlmostFlatBandStaysFiniteAndNearTheFlatOne) {
    const StripFrame flat = stripWith(0, pi).stripFrame(1);
    // The radius of the bent band grows as 1 / bend. For the last two values, which are below the
    // normal range of a double, that quotient overflows to infinity, so this case needs its own
    // handling to stay finite.
    for (double bend : {1e-9, 1e-200, 1e-310, 5e-324}) {
        SCOPED_TRACE(bend);
        const StripFrame f = stripWith(bend, pi).stripFrame(1);
        EXPECT_TRUE(finite(f.c) && finite(f.w) && finite(f.n));
        expectNear(f.c, flat.c, 1e-6);
        expectNear(f.w, flat.w, 1e-6);
    }
}

// A wheel that has gone once around the closed Moebius band is back at the
// same place on the other face.
TEST(StripFrame, OneLapLaterTheBandShowsItsOtherFace) {
    const MoebiusStrip s = stripWith(1, pi);
    for (double x : {1.0, 1.3}) {
        SCOPED_TRACE(x);
        const StripFrame a = s.stripFrame(x), b = s.stripFrame(x + 1);
        // One more lap adds another half turn, so the place repeats and the normal is reversed.
        // The wheels need no special case for this: they simply go on to larger x.
        expectNear(a.c, b.c, 1e-9);
        expectNear(a.n, -1 * b.n, 1e-9);
    }
}

// [SECTION] setTwistFromDial

TEST(SetTwistFromDial, SnapsWithinATenthOfAHalfTurn) {
    struct Case {
        double angle, twist;
    };
    // The limit is 0.1 * pi, about 0.314, around each multiple of pi. So -3.0 is 0.142 away from
    // -pi and snaps, 1.6 is far from both 0 and pi and is kept, and 100 pi + 0.1 snaps to 100 pi
    // without being reduced to one turn.
    const Case cases[] = {
        {3.2, pi}, {1.6, 1.6}, {-0.2, 0}, {6.1, 2 * pi}, {pi, pi}, {0, 0},
        {-3.0, -pi}, {-1.6, -1.6}, {0.05 * pi, 0}, {0.95 * pi, pi}, {0.5 * pi, 0.5 * pi}, {100 * pi + 0.1, 100 * pi},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        MoebiusStrip s;
        // A value that no case expects, so a call that leaves the twist alone cannot pass by luck.
        s.twist = 42;
        s.setTwistFromDial(k.angle);
        EXPECT_DOUBLE_EQ(s.twist, k.twist);
    }
}

TEST(SetTwistFromDial, NonFiniteAngleKeepsTheTwist) {
    for (double angle : {NAN, INFINITY, -INFINITY}) {
        MoebiusStrip s;
        s.setTwistFromDial(angle);
        // The strip starts with a twist of pi, and that value has to survive the call.
        EXPECT_DOUBLE_EQ(s.twist, pi);
    }
}

// [SECTION] The opening term of drawStripBand

TEST(BandSample, OpeningMovesThePieceAcross) {
    struct Case {
        double opening, g, x, shift;  // expected move along w
    };
    // The move is g times a shift that depends on the opening and x and reaches 0.25 at most in
    // these cases. Fully open, g = 2 gives 0.5 and g = -1 gives -0.25 anywhere along the band.
    // With an opening of 1/3, x = 1/12 is halfway at 0.125, while x = 0.75 is still closed.
    const Case cases[] = {
        {0, 1, 0.25, 0},          {1, 0, 0.3, 0},          {0.6, 0, 0.25, 0},
        {1, 1, 0.0, 0.25},        {1, 1, 0.75, 0.25},      {1, -1, 0.6, -0.25},
        {1, 2, 0.4, 0.5},         {1, -2, 0.9, -0.5},      {1.0 / 3, 1, 0.25, 0.25},
        {1.0 / 3, 1, 1.0 / 12, 0.125}, {1.0 / 3, 1, 0.75, 0}, {1.0 / 3, 2, 0.6, 0},
        {0.5, 1, 7.0 / 12, 0},    {0.5, 1, 0.75, 0},       {0.5, 1, 11.0 / 12, 0},
        {0.5, 1, 0.5, 0.125},     {0.5, 1, 0.25, 0.25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "opening " << k.opening << " g " << k.g << " x " << k.x);
        MoebiusStrip s = stripWith(1, pi);
        s.opening = k.opening;
        // The numbers after x are two points, each as an offset along w and one along n, then the
        // normal's parts along w and n. With 0 and -1 the normal is therefore -n.
        const StripSample moved = s.bandSample(k.x, 0.5, 0.025, -0.5, 0.025, 0, -1, k.g);
        const StripFrame f = s.stripFrame(k.x);
        expectNear(moved.first, f.c + (0.5 + k.shift) * f.w + 0.025 * f.n, 1e-12);
        expectNear(moved.second, f.c + (-0.5 + k.shift) * f.w + 0.025 * f.n, 1e-12);
        expectNear(moved.normal, -1 * f.n, 1e-12);
    }
}

TEST(BandSample, WithHalfOpeningThePiecesTouchOnlyFromSevenToElevenTwelfths) {
    MoebiusStrip s = stripWith(1, pi);
    s.opening = 0.5;
    for (int i = 0; i <= 120; ++i) {
        const double x = i / 120.0;
        SCOPED_TRACE(x);
        // The limits are samples 70 and 110 of 120, so they are hit exactly up to rounding; the
        // 1e-12 keeps those two on the closed side.
        const bool closed = x >= 7.0 / 12 - 1e-12 && x <= 11.0 / 12 + 1e-12;
        if (closed)
            EXPECT_NEAR(s.openingShift(x), 0, 1e-12);
        else
            EXPECT_GT(s.openingShift(x), 0);
    }
}

TEST(ShiftedBandSample, MovesEveryOffsetWithoutOpening) {
    MoebiusStrip s = stripWith(1, pi);
    s.opening = 1;  // must not matter here
    // The last two arguments are added to both points: across, 0.2 and 0.9 become -0.2 and 0.5,
    // and along the normal 0.025 becomes 0.125. The opening set above would add up to another 0.25
    // if it were used.
    const StripSample a = s.shiftedBandSample(0.3, 0.2, 0.025, 0.9, 0.025, 1, 0, -0.4, 0.1);
    const StripFrame f = s.stripFrame(0.3);
    expectNear(a.first, f.c + (0.2 - 0.4) * f.w + (0.025 + 0.1) * f.n);
    expectNear(a.second, f.c + (0.9 - 0.4) * f.w + (0.025 + 0.1) * f.n);
    expectNear(a.normal, f.w);
}

// The half-bands of the sliding picture: side by side, on top of each other, swapped.
TEST(SlideShift, HalfBandsCircleAroundEachOther) {
    struct Case {
        double control;
        double pFrom, pTo, pLift;  // half-band P (across 0 ... 1) after its shift by (-s, t)
    };
    // The listed values lie on an ellipse: the shift across is 0.5 + 0.6 * cos(4 pi * control) and
    // the lift is 0.14 * sin(4 pi * control). At 0.125 the cosine is 0, so the halves lie over
    // each other, held apart by the lift; at 0.5 the circle is complete.
    const Case cases[] = {
        {0, -1.1, -0.1, 0}, {0.125, -0.5, 0.5, 0.14}, {0.25, 0.1, 1.1, 0}, {0.375, -0.5, 0.5, -0.14}, {0.5, -1.1, -0.1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.control);
        MoebiusStrip s;
        s.control = k.control;
        const SlideShift shift = s.slideShift();
        EXPECT_NEAR(0 - shift.across, k.pFrom, 1e-12);
        EXPECT_NEAR(1 - shift.across, k.pTo, 1e-12);
        EXPECT_NEAR(shift.normal, k.pLift, 1e-12);
        // Q (across -1 ... 0) mirrors P.
        EXPECT_NEAR(-1 + shift.across, -k.pTo, 1e-12);
    }
}

// [SECTION] Sample positions, end caps, map pieces

TEST(RangeSampleX, RunsFromTheFirstToTheLastPositionExactly) {
    // The ends are compared exactly and not within a tolerance, because neighbouring pieces that
    // share an end position must meet without a crack.
    EXPECT_EQ(MoebiusStrip::rangeSampleX(0, 10, 0.35, 0.3875), 0.35);
    EXPECT_EQ(MoebiusStrip::rangeSampleX(10, 10, 0.35, 0.3875), 0.3875);
    EXPECT_DOUBLE_EQ(MoebiusStrip::rangeSampleX(5, 10, 0.35, 0.3875), 0.36875);
    // The range may also run backwards: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_DOUBLE_EQ(MoebiusStrip::rangeSampleX(1, 4, 1, 0), 0.75);
}

TEST(MapPatchSteps, GrowsWithTheLength) {
    struct Case {
        double x0, x1;
        int steps;
    };
    // The counts follow 10 + 246 * length, cut to a whole number: 0.5 gives 133 and 497 / 1500
    // gives 91. A reversed or NaN range falls back to 10, and a huge one stops at 1000000, so the
    // value converted to an int stays in range.
    const Case cases[] = {
        {0, 1, 256},     {0, 0.004, 10},       {0.5, 0.504, 10},  {0, 0.5, 133},
        {0, 497.0 / 1500, 91}, {1, 0, 10}, {0, NAN, 10},  {0, 1e300, 1000000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x0 << " .. " << k.x1);
        EXPECT_EQ(MoebiusStrip::mapPatchSteps(k.x0, k.x1), k.steps);
    }
}

TEST(EndCap, SpansTheCrossSectionAndFacesAlongTheBand) {
    for (double bend : {0.0, 0.5}) {
        MoebiusStrip s = stripWith(bend, pi);
        for (double x : {0.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << "bend " << bend << " x " << x);
            // The arguments are two opposite corners of the cross-section. The vertices then go
            // around its edge, not diagonally, so they form a proper quad.
            const StripQuad cap = s.endCap(-0.5, -0.025, 0.5, 0.025, x);
            const StripFrame f = s.stripFrame(x);
            expectNear(cap.vertices[0], f.c - 0.5 * f.w - 0.025 * f.n);
            expectNear(cap.vertices[1], f.c - 0.5 * f.w + 0.025 * f.n);
            expectNear(cap.vertices[2], f.c + 0.5 * f.w + 0.025 * f.n);
            expectNear(cap.vertices[3], f.c + 0.5 * f.w - 0.025 * f.n);
            const Vector3 tangent = s.stripFrame(x + 1e-6).c - s.stripFrame(x - 1e-6).c;
            // The normal points towards growing x at both ends, so at x = 0 it points into the
            // band.
            EXPECT_NEAR(cap.normals[0].dot(tangent) / tangent.length(), 1, 1e-6);
        }
    }
}

TEST(MapPieces, LieOnTheFacesBetweenTheirAcrossFractions) {
    const MoebiusStrip s = stripWith(1, pi);
    // Fractions run from 0 at one edge to 1 at the other, so 0.2 and 0.6 lie at -0.3 and 0.1 from
    // the centre line. The last argument picks the face, half the thickness of 0.05 above or
    // below.
    const StripSample up = s.mapPatchSample(0.2, 0.6, 0.4, 1);
    const StripSample down = s.mapPatchSample(0.2, 0.6, 0.4, -1);
    const StripFrame f = s.stripFrame(0.4);
    expectNear(up.first, f.c - 0.3 * f.w + 0.025 * f.n);
    expectNear(up.second, f.c + 0.1 * f.w + 0.025 * f.n);
    expectNear(down.first, f.c - 0.3 * f.w - 0.025 * f.n);
    expectNear(up.normal, f.n);
    // The lower face is given the same normal as the upper one, not the opposite one.
    expectNear(down.normal, f.n);

    const StripQuad slab = s.mapBorderFace(0, 47.0 / 150, 0.3, 0.31, 1);
    const StripFrame f0 = s.stripFrame(0.3), f1 = s.stripFrame(0.31);
    expectNear(slab.vertices[0], f0.c - 0.5 * f0.w + 0.025 * f0.n);
    expectNear(slab.vertices[1], f0.c + (47.0 / 150 - 0.5) * f0.w + 0.025 * f0.n);
    expectNear(slab.vertices[2], f1.c + (47.0 / 150 - 0.5) * f1.w + 0.025 * f1.n);
    expectNear(slab.vertices[3], f1.c - 0.5 * f1.w + 0.025 * f1.n);
    // The normals belong to the ends of the piece and not to the piece as a whole, so shading runs
    // on smoothly from one piece to the next.
    expectNear(slab.normals[0], f0.n);
    expectNear(slab.normals[2], f1.n);
}

// [SECTION] The wheel list

class WheelList : public testing::Test {
protected:
    // The clock is shared by the whole program, so a frozen time must not reach the next test.
    void TearDown() override { Clock::release(); }
    MoebiusStrip strip;
};

TEST_F(WheelList, NewWheelStartsAtTheEndAndTravelsATenthPerSecond) {
    Clock::freeze(1000);
    strip.addWheel();
    ASSERT_EQ(strip.wheelStarts.size(), 1u);
    // What is stored is minus the time of the click times 0.0001. The position adds the current
    // time times 0.0001 and 1, so at 3000 ms it is 1 - 0.1 + 0.3 = 1.2.
    EXPECT_DOUBLE_EQ(strip.wheelStarts[0], -0.1);
    EXPECT_DOUBLE_EQ(strip.wheelPositions(1000)[0], 1);
    EXPECT_DOUBLE_EQ(strip.wheelPositions(3000)[0], 1.2);
}

TEST_F(WheelList, WheelsAreSpacedByTheTimeBetweenClicks) {
    for (int t : {1000, 3000, 4500}) {
        Clock::freeze(t);
        strip.addWheel();
    }
    const std::vector<double> xs = strip.wheelPositions(5000);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 1.4, 1e-12);
    EXPECT_NEAR(xs[1], 1.2, 1e-12);
    EXPECT_NEAR(xs[2], 1.05, 1e-12);
}

TEST_F(WheelList, RemovingTakesTheOldestFirstAndNeverFails) {
    strip.removeOldestWheel();  // empty: nothing happens
    EXPECT_TRUE(strip.wheelStarts.empty());
    for (int t : {100, 200, 300}) {
        Clock::freeze(t);
        strip.addWheel();
    }
    strip.removeOldestWheel();
    ASSERT_EQ(strip.wheelStarts.size(), 2u);
    // The starts were -0.01, -0.02 and -0.03 in the order of the clicks; the front one is gone and
    // the rest keep their order.
    EXPECT_DOUBLE_EQ(strip.wheelStarts[0], -0.02);
    EXPECT_DOUBLE_EQ(strip.wheelStarts[1], -0.03);
    strip.removeAllWheels();
    EXPECT_TRUE(strip.wheelStarts.empty());
    // The storage is given back as well, which clearing the vector alone would not do.
    EXPECT_EQ(strip.wheelStarts.capacity(), 0u);
    strip.removeAllWheels();
    EXPECT_TRUE(strip.wheelStarts.empty());
}

// Past thirty, each "+" first takes the oldest wheel off: the list keeps the thirty newest.
TEST_F(WheelList, AtMostThirtyWheelsTheOldestMakingRoom) {
    const struct {
        int presses;
        std::size_t wheels;
    } cases[] = {{29, 29}, {30, 30}, {31, 30}, {45, 30}, {1000, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        strip.removeAllWheels();
        for (int i = 1; i <= c.presses; ++i) {
            Clock::freeze(i * 100);
            strip.addWheel();
        }
        ASSERT_EQ(strip.wheelStarts.size(), c.wheels);
        // The number of the oldest press still in the list: 45 presses with 30 wheels kept leave
        // 16 ... 45.
        const int firstKept = c.presses - static_cast<int>(c.wheels) + 1;
        for (std::size_t k = 0; k < c.wheels; ++k)
            EXPECT_DOUBLE_EQ(strip.wheelStarts[k], -(firstKept + static_cast<int>(k)) * 100 * 0.0001) << k;
    }
    // Removing still works from a full band, and the bound leaves room again.
    strip.removeOldestWheel();
    EXPECT_EQ(strip.wheelStarts.size(), 29u);
    Clock::freeze(200000);
    strip.addWheel();
    EXPECT_EQ(strip.wheelStarts.size(), 30u);
    // The last case left presses 971 ... 1000. The removal took 971, so the new wheel fills the
    // free place and 972 stays at the front.
    EXPECT_DOUBLE_EQ(strip.wheelStarts.front(), -972 * 100 * 0.0001);
    EXPECT_DOUBLE_EQ(strip.wheelStarts.back(), -20.0);
}

TEST_F(WheelList, WheelKeepsGoingWhenTheClockWraps) {
    Clock::freeze(INT_MAX - 500);
    strip.addWheel();
    Clock::advance(1500);  // past INT_MAX: the int clock turns negative
    EXPECT_LT(Clock::now(), 0);
    // The elapsed time has to go on growing where the int clock jumps to a negative value; the raw
    // clock value would put the wheel far behind its start. The 1500 ms since the click give 1 +
    // 0.15.
    const std::vector<double> xs = strip.wheelPositions(strip.elapsedMs());
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_NEAR(xs[0], 1.15, 1e-6);
}

}  // namespace
