#include "scenes/ring/RingGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/ExpectNear.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double eps = 1e-12;

std::string label(double s, double p) { return "s=" + std::to_string(s) + " p=" + std::to_string(p); }

bool same(const Vector3& a, const Vector3& b, double tolerance = eps) { return (a - b).length() < tolerance; }

const double kParameters[] = {0, 0.1, 0.25, 0.37, 0.5, 0.731, 0.999, 1, 1.42, 1.99};
const double kPhases[] = {0, 0.3, pi / 2, pi, -2.2, 40.0};

// The cut b whose band keeps exactly n steps ((1 - b) * 650 lands half-way between n and n + 1).
double cutKeeping(int n) { return 1 - (n + 0.5) / 650; }

// The indices 0 ... n - 1 that a red-ends rule paints red.
std::vector<int> redIndices(bool (*isRed)(int, int), int n) {
    std::vector<int> red;
    for (int i = 0; i < n; ++i)
        if (isRed(i, n)) red.push_back(i);
    return red;
}

}  // namespace

TEST(RingFrame, IsOrthonormalAndRightHanded) {
    for (double s : kParameters) {
        for (double p : kPhases) {
            SCOPED_TRACE(label(s, p));
            const RingFrame f = ringFrame(s, p);
            EXPECT_NEAR(f.t.length(), 1, eps);
            EXPECT_NEAR(f.n.length(), 1, eps);
            EXPECT_NEAR(f.b.length(), 1, eps);
            EXPECT_NEAR(f.t.dot(f.n), 0, eps);
            EXPECT_NEAR(f.t.dot(f.b), 0, eps);
            EXPECT_NEAR(f.n.dot(f.b), 0, eps);
            expectNear(f.n.cross(f.t), f.b);
        }
    }
}

TEST(RingFrame, CentreRunsTwiceRoundTheCoreCircle) {
    for (double s : kParameters) {
        for (double p : kPhases) {
            SCOPED_TRACE(label(s, p));
            const RingFrame f = ringFrame(s, p);
            EXPECT_NEAR(f.c.length(), 2.5, eps);
            EXPECT_NEAR(f.c.z, 0, eps);
            // A second route to the tangent: the centre's derivative, by central differences.
            const double ds = 1e-6;
            const Vector3 dc = ringFrame(s + ds, p).c - ringFrame(s - ds, p).c;
            expectNear(dc.normalized(), f.t, 1e-8);
            // 2.5 * 4 pi per unit of s: twice round the circle.
            EXPECT_NEAR(dc.length() / (2 * ds), 2.5 * 4 * pi, 1e-6);
        }
    }
    expectNear(ringFrame(0, 0).c, Vector3(2.5, 0, 0));
    expectNear(ringFrame(0.125, 0).c, Vector3(0, 2.5, 0), 1e-12);
}

TEST(RingFrame, ClosesWithItsSidesExchanged) {
    for (double s : kParameters) {
        for (double p : kPhases) {
            SCOPED_TRACE(label(s, p));
            const RingFrame f = ringFrame(s, p);
            const RingFrame once = ringFrame(s + 1, p);
            expectNear(once.c, f.c, 1e-11);
            expectNear(once.t, f.t, 1e-11);
            expectNear(once.n, -f.n, 1e-11);
            expectNear(once.b, -f.b, 1e-11);
        }
    }
}

TEST(RingFrame, PassesOverOneCentreCrossAtRightAngles) {
    for (double s : kParameters) {
        for (double p : kPhases) {
            SCOPED_TRACE(label(s, p));
            const RingFrame f = ringFrame(s, p);
            const RingFrame half = ringFrame(s + 0.5, p);
            expectNear(half.c, f.c, 1e-11);
            expectNear(half.n, -f.b, 1e-11);
            expectNear(half.b, f.n, 1e-11);
        }
    }
}

TEST(RingFrame, PhaseTurnsTheBandAboutTheCoreCircle) {
    for (double s : kParameters) {
        SCOPED_TRACE(label(s, 0));
        const RingFrame f = ringFrame(s, 0);
        const RingFrame turned = ringFrame(s, pi);
        expectNear(turned.c, f.c);
        expectNear(turned.t, f.t);
        expectNear(turned.n, -f.n);
        expectNear(turned.b, -f.b);
        // At s = 0 and p = 0 the band lies flat in the plane of the circle, N pointing outwards.
        if (s == 0) {
            expectNear(f.n, Vector3(1, 0, 0));
            expectNear(f.b, Vector3(0, 0, 1));
        }
    }
}

TEST(HoleProfile, ValuesAlongOnePeriod) {
    const double r = std::sqrt(0.75);
    struct Case {
        int i;
        double h, rho, rhoWall;
    };
    const Case cases[] = {
        {0, 1, 0, 0},        {8, 0.5, r, r},       {16, 0, 1, 1},     {24, -0.5, r, r},
        {32, -1, 0, 0},      {33, 0, 0, 1},        {49, 0, 0, 1},     {50, 1, 0, 0},
        {66, 0, 1, 1},       {649, 0, 0, 1},       {624, -0.5, r, r}, {-34, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("i=" + std::to_string(c.i));
        const HoleProfile hp = holeProfile(c.i);
        EXPECT_NEAR(hp.h, c.h, eps);
        EXPECT_NEAR(hp.rho, c.rho, eps);
        EXPECT_NEAR(hp.rhoWall, c.rhoWall, eps);
    }
}

// The holes as the band shows them: the gap between the inner edges of the two
// halves of one face, measured on the vertices the strips send.
TEST(HoleProfile, ThirteenHolesOf32StepsAcrossTheBand) {
    const int upperPlus = RingStripPlusHalf | RingStripTau;  // +N half, face at +0.05 B
    const int upperMinus = 0;                                 // -N half, face at +0.05 B
    int holes = 0;
    int openSince = -1;
    double widest = 0;
    for (int i = 0; i < ringBandSteps; ++i) {
        SCOPED_TRACE("i=" + std::to_string(i));
        const double gap = (bandStripStep(upperPlus, i, 0).first - bandStripStep(upperMinus, i, 0).first).length();
        widest = std::max(widest, gap);
        if (gap > 1e-9 && openSince < 0) {
            openSince = i;
            ++holes;
        }
        if (gap <= 1e-9 && openSince >= 0) {
            // Open on steps 1 .. 31 of the hole, closed at both of its ends: 32 steps long.
            EXPECT_EQ(i - openSince, 31);
            openSince = -1;
        }
        if (i % 50 == 16) {
            EXPECT_NEAR(gap, 1.2, eps);
        }
    }
    EXPECT_LT(openSince, 0);
    EXPECT_EQ(holes, 13);
    EXPECT_NEAR(widest, 1.2, eps);
}

TEST(BandGeometry, StepAndSegmentCountsForCuts) {
    struct Case {
        double cut;
        int steps, segments;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0, 650, 200},  {0.5, 325, 100}, {1, 0, 0},    {0.25, 487, 150},
                          {0.75, 162, 50}, {1e-9, 649, 199}, {-0.5, 650, 200}, {2, 0, 0}, {nan, 650, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cut=" + std::to_string(c.cut));
        EXPECT_EQ(bandStepCount(c.cut), c.steps);
        EXPECT_EQ(tubeSegmentCount(c.cut), c.segments);
    }
}

// Every vertex a strip sends, read in the frame of its step: which half, which face, how far out.
TEST(BandGeometry, StripVerticesInTheFrameOfTheirStep) {
    const int steps[] = {0, 8, 16, 40, 324, 649};
    for (int flags = 0; flags < 8; ++flags) {
        for (int i : steps) {
            for (double p : {0.0, 1.1}) {
                SCOPED_TRACE("flags=" + std::to_string(flags) + " i=" + std::to_string(i) + " p=" + std::to_string(p));
                const double sigma = (flags & 2) ? 1 : -1;
                const double tau = (flags & 1) ? 1 : -1;
                const double d = sigma * tau * 0.05;
                const double inner = 0.6 * holeProfile(i).rho;
                const RingFrame f = ringFrame(i / 649.0, p);
                const StripStep st = bandStripStep(flags, i, p);
                const Vector3 a = st.first - f.c;
                const Vector3 b = st.second - f.c;
                EXPECT_NEAR(a.dot(f.t), 0, 1e-12);
                EXPECT_NEAR(b.dot(f.t), 0, 1e-12);
                EXPECT_NEAR(st.normal.length(), 1, 1e-12);
                if (flags < 4) {  // flat face
                    EXPECT_NEAR(a.dot(f.n), sigma * inner, 1e-12);
                    EXPECT_NEAR(b.dot(f.n), sigma * 0.8, 1e-12);
                    EXPECT_NEAR(a.dot(f.b), d, 1e-12);
                    EXPECT_NEAR(b.dot(f.b), d, 1e-12);
                    expectNear(st.normal, sigma * f.b);
                } else {  // a wall across the thickness, from -d to +d
                    const double across = (flags & 1) ? 0.8 : inner;
                    EXPECT_NEAR(a.dot(f.n), sigma * across, 1e-12);
                    EXPECT_NEAR(b.dot(f.n), sigma * across, 1e-12);
                    EXPECT_NEAR(a.dot(f.b), -d, 1e-12);
                    EXPECT_NEAR(b.dot(f.b), d, 1e-12);
                    EXPECT_NEAR(st.normal.dot(f.b), 0, 1e-12);
                    // Walls face away from the band's middle (the hole's centre, for hole walls).
                    EXPECT_GE(sigma * st.normal.dot(f.n), -1e-12);
                }
            }
        }
    }
}

// The four faces and the two walls of each half close the band's cross-section:
// every corner of a face is a vertex of the wall on that side.
TEST(BandGeometry, FacesAndWallsShareTheirCorners) {
    for (int i : {0, 5, 16, 31, 45, 400}) {
        for (int plus : {0, RingStripPlusHalf}) {
            SCOPED_TRACE("i=" + std::to_string(i) + " half=" + std::to_string(plus));
            const StripStep faceA = bandStripStep(plus | RingStripTau, i, 0.4);
            const StripStep faceB = bandStripStep(plus, i, 0.4);
            const StripStep hole = bandStripStep(plus | RingStripWall, i, 0.4);
            const StripStep outer = bandStripStep(plus | RingStripWall | RingStripTau, i, 0.4);
            EXPECT_GT((faceA.first - faceB.first).length(), 0.099);  // the two faces 0.1 apart
            for (const Vector3& v : {faceA.first, faceB.first})
                EXPECT_TRUE(same(v, hole.first) || same(v, hole.second));
            for (const Vector3& v : {faceA.second, faceB.second})
                EXPECT_TRUE(same(v, outer.first) || same(v, outer.second));
        }
    }
}

TEST(BandGeometry, HoleWallNormalsFollowTheOval) {
    struct Case {
        int i;
        double alongT;  // component along T of the +N half's wall normal
        double alongN;
    };
    const double r = std::sqrt(0.75);
    // The hole opens ahead at k = 0 and closes behind at k = 32; the normal leans away from its middle.
    const Case cases[] = {{0, -1, 0}, {8, -0.5, r}, {16, 0, 1}, {24, 0.5, r}, {32, 1, 0}, {40, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("i=" + std::to_string(c.i));
        const RingFrame f = ringFrame(c.i / 649.0, 0.7);
        const StripStep st = bandStripStep(RingStripWall | RingStripPlusHalf, c.i, 0.7);
        EXPECT_NEAR(st.normal.dot(f.t), c.alongT, 1e-12);
        EXPECT_NEAR(st.normal.dot(f.n), c.alongN, 1e-12);
    }
}

// Turning the dial by pi turns the band into itself: each strip at pi is one strip of the same
// kind at 0, step by step, with the same normals.
TEST(BandGeometry, DialAtPiDrawsTheSameBand) {
    for (int flags : {6, 4, 3, 1, 2, 0}) {
        SCOPED_TRACE("flags=" + std::to_string(flags));
        int matches = 0;
        for (int other = flags & RingStripWall; other < (flags & RingStripWall) + 4; ++other) {
            if ((flags & RingStripWall) && (other & RingStripTau)) continue;  // outer walls are not drawn
            bool all = true;
            for (int i = 0; i < ringBandSteps && all; ++i) {
                const StripStep a = bandStripStep(flags, i, pi);
                const StripStep b = bandStripStep(other, i, 0);
                all = same(a.normal, b.normal, 1e-12) && same(a.first, b.first, 1e-12) &&
                      same(a.second, b.second, 1e-12);
            }
            matches += all;
        }
        EXPECT_EQ(matches, 1);
    }
}

TEST(BandGeometry, RedEndsOfCutFaces) {
    struct Case {
        int n;
        std::vector<int> red;
    };
    const Case cases[] = {
        {325, {0, 1, 2, 321, 322, 323, 324}},
        {8, {0, 1, 2, 4, 5, 6, 7}},
        // Short remnants are red throughout: their first three and last four steps overlap.
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {5, {0, 1, 2, 3, 4}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n));
        EXPECT_EQ(redIndices(bandStepIsRed, c.n), c.red);
    }
}

TEST(TubeGeometry, RedEndsOfACutTube) {
    struct Case {
        int n;
        std::vector<int> red;
    };
    const Case cases[] = {{100, {0, 99}}, {3, {0, 2}}, {2, {0, 1}}, {1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n));
        EXPECT_EQ(redIndices(tubeSegmentIsRed, c.n), c.red);
    }
}

TEST(CutCaps, CloseTheStripsAtBothCuts) {
    struct Case {
        const char* name;
        double cut;
        int last;      // last step drawn
        double inner;  // where the far cap's inner edge lies
    };
    const Case cases[] = {
        {"half: inside a hole", 0.5, 324, 0.6 * std::sqrt(0.75)},
        {"middle of a hole", cutKeeping(17), 16, 0.6},
        {"between holes", cutKeeping(41), 40, 0},
        {"at a hole's closed end", cutKeeping(33), 32, 0},
        {"a single step", cutKeeping(1), 0, 0},
    };
    for (const Case& c : cases) {
        for (double p : {0.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " p=" + std::to_string(p));
            ASSERT_EQ(bandStepCount(c.cut) - 1, c.last);
            const std::vector<CapPolygon> caps = cutCapPolygons(p, c.cut);
            ASSERT_EQ(caps.size(), 4u);
            const int ends[] = {0, c.last};
            const double inners[] = {0, c.inner};
            for (int e = 0; e < 2; ++e) {
                const RingFrame f = ringFrame(ends[e] / 649.0, p);
                const CapPolygon& plus = caps[2 * e];
                const CapPolygon& minus = caps[2 * e + 1];
                expectNear(plus.normal, f.t);
                expectNear(minus.normal, f.t);
                // Corners in the plane of the cut, the hole's edge at 0.6 rho from the centre line.
                for (const CapPolygon* cap : {&plus, &minus})
                    for (const Vector3& v : cap->corners) EXPECT_NEAR((v - f.c).dot(f.t), 0, 1e-12);
                EXPECT_NEAR((plus.corners[0] - f.c).dot(f.n), inners[e], 1e-12);
                EXPECT_NEAR((minus.corners[0] - f.c).dot(f.n), -inners[e], 1e-12);
                // Second route: the corners are exactly where the face strips end.
                const int i = ends[e];
                expectNear(plus.corners[0], bandStripStep(3, i, p).first);
                expectNear(plus.corners[1], bandStripStep(3, i, p).second);
                expectNear(plus.corners[2], bandStripStep(2, i, p).second);
                expectNear(plus.corners[3], bandStripStep(2, i, p).first);
                expectNear(minus.corners[0], bandStripStep(1, i, p).first);
                expectNear(minus.corners[1], bandStripStep(1, i, p).second);
                expectNear(minus.corners[2], bandStripStep(0, i, p).second);
                expectNear(minus.corners[3], bandStripStep(0, i, p).first);
                // Meeting at the centre line, the two caps share an edge; inside a hole they do not.
                const bool meet = same(plus.corners[0], minus.corners[3]) && same(plus.corners[3], minus.corners[0]);
                EXPECT_EQ(meet, inners[e] == 0);
            }
        }
    }
}

TEST(CutCaps, NothingLeftNothingDrawn) {
    for (double cut : {1.0, cutKeeping(0), 1.5}) {
        SCOPED_TRACE("cut=" + std::to_string(cut));
        EXPECT_TRUE(cutCapPolygons(0.3, cut).empty());
    }
}

TEST(TubeGeometry, SegmentIsAClosedNineSidedRingOnTheEdge) {
    for (int f : {0, 37, 99, 100, 199}) {
        for (double p : {0.0, 0.9}) {
            SCOPED_TRACE("f=" + std::to_string(f) + " p=" + std::to_string(p));
            const std::vector<TubeVertex> strip = tubeSegmentStrip(f, p);
            ASSERT_EQ(strip.size(), 20u);
            for (std::size_t v = 0; v < strip.size(); ++v) {
                const RingFrame fr = ringFrame(0.01 * (f + static_cast<int>(v % 2)), p);
                const Vector3 edge = fr.c + 0.8 * fr.n;
                EXPECT_NEAR((strip[v].position - edge).length(), 0.08, 1e-12);
                expectNear(strip[v].position, edge + 0.08 * strip[v].normal);
                EXPECT_NEAR(strip[v].normal.dot(fr.t), 0, 1e-12);
            }
            // The last pair repeats the first; the sides in between are 40 degrees apart.
            expectNear(strip[18].position, strip[0].position);
            expectNear(strip[19].position, strip[1].position);
            EXPECT_NEAR(strip[0].normal.dot(strip[2].normal), std::cos(2 * pi / 9), 1e-12);
        }
    }
}

TEST(TubeGeometry, SegmentsJoinIntoOneClosedCurveOverBothEdges) {
    for (int f = 0; f < 200; ++f) {
        SCOPED_TRACE("f=" + std::to_string(f));
        const std::vector<TubeVertex> a = tubeSegmentStrip(f, 0.3);
        const std::vector<TubeVertex> b = tubeSegmentStrip((f + 1) % 200, 0.3);
        for (int j = 0; j < 10; ++j) expectNear(a[2 * j + 1].position, b[2 * j].position, 1e-11);
    }
    // Half-way round, the tube runs along the band's other edge.
    for (int i : {0, 130, 649}) {
        SCOPED_TRACE("i=" + std::to_string(i));
        const RingFrame f = ringFrame(1 + i / 649.0, 0.3);
        const StripStep minusEdge = bandStripStep(RingStripTau, i, 0.3);  // -N half, face at -0.05 B
        const RingFrame fi = ringFrame(i / 649.0, 0.3);
        expectNear(f.c + 0.8 * f.n, minusEdge.second + 0.05 * fi.b, 1e-11);
    }
}
