#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "geom/GlHelpers.h"
#include "scenes/crosscap/CrossCapMeshes.h"
#include "scenes/crosscap/CrossCapSurfaces.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kNan = std::numeric_limits<double>::quiet_NaN();

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void expectAllFinite(const std::vector<QuadStrip>& strips) {
    for (const QuadStrip& strip : strips)
        for (const StripVertex& vertex : strip) {
            ASSERT_TRUE(finite(vertex.point));
            ASSERT_TRUE(finite(vertex.normal));
            ASSERT_TRUE(std::isfinite(vertex.hue));
        }
}

// Distance from a point to the circle of radius 1.2 around (0, 0, -2) in the plane x = 0.
double distanceFromBandBoundary(const Vector3& p) { return std::hypot(p.x, std::hypot(p.y, p.z + 2) - 1.2); }

// Shortest distance from p to the polyline through points.
double distanceToPolyline(const Vector3& p, const std::vector<Vector3>& points) {
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 d = points[i + 1] - points[i];
        double t = (p - points[i]).dot(d) / d.dot(d);
        t = std::min(1.0, std::max(0.0, t));
        best = std::min(best, (p - (points[i] + t * d)).length());
    }
    return best;
}

bool same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The point the band draws for column c (v = c / 92) at u: column 92 is column 0, and on the
// core circle column c + 46 is column c.
Vector3 bandVertexAt(double u, int column) {
    if (column == 92) column = 0;
    if (u == 0 && column >= 46) column -= 46;
    return bandPoint(u, column / 92.0);
}

}  // namespace

TEST(CrossCapSurfaceStrips, SolidAndStripedBandCounts) {
    struct Case {
        bool striped;
        int strips;
    } cases[] = {{false, 51}, {true, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.striped ? "striped" : "solid");
        const std::vector<QuadStrip> strips = crossCapSurfaceStrips(0.5, c.striped);
        ASSERT_EQ(static_cast<int>(strips.size()), c.strips);
        for (const QuadStrip& strip : strips) EXPECT_EQ(strip.size(), 60u);  // 30 steps of two vertices
    }
}

TEST(CrossCapSurfaceStrips, StripedKeepsPairsOfBandsWithGapsOfTwo) {
    // Which of the 51 bands are drawn, read from the v of each strip's first vertex.
    std::set<int> drawn;
    for (const QuadStrip& strip : crossCapSurfaceStrips(0, true)) {
        for (int i = 0; i <= 50; ++i)
            if ((strip[0].point - crossCapPoint(0, i / 51.0, 0)).length() < 1e-12) drawn.insert(i);
    }
    const std::set<int> expected = {0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32, 33,
                                    36, 37, 40, 41, 44, 45, 48, 49};
    EXPECT_EQ(drawn, expected);
}

TEST(CrossCapSurfaceStrips, VerticesRunAcrossTheStripAndCoverOneTurn) {
    const std::vector<QuadStrip> strips = crossCapSurfaceStrips(0.3, false);
    const QuadStrip& first = strips.front();
    const QuadStrip& last = strips.back();
    // Each step: (u, va) then (u, vb); u from 0 to 1 in 29 steps.
    EXPECT_NEAR((first[0].point - crossCapPoint(0, 0, 0.3)).length(), 0, 1e-12);
    EXPECT_NEAR((first[1].point - crossCapPoint(0, 1 / 51.0, 0.3)).length(), 0, 1e-12);
    EXPECT_NEAR((first[58].point - crossCapPoint(1, 0, 0.3)).length(), 0, 1e-12);
    // v = 1 is drawn from the vertices of v = 0, crossed the other way; it is where v = 1 is.
    EXPECT_NEAR((last[59].point - crossCapPoint(0, 0, 0.3)).length(), 0, 1e-12);
    EXPECT_NEAR((last[59].point - crossCapPoint(1, 1, 0.3)).length(), 0, 1e-3);
    for (const QuadStrip& strip : strips)
        for (const StripVertex& vertex : strip) EXPECT_NEAR(vertex.normal.length(), 1, 1e-12);
}

TEST(CrossCapRimStrips, TubeOfRadiusFiveHundredthsAroundTheWholeBoundary) {
    for (double m : {0.0, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE("m=" + std::to_string(m));
        const std::vector<QuadStrip> strips = crossCapRimStrips(m);
        ASSERT_EQ(strips.size(), 99u);
        // The boundary curve, finely sampled over v in [0, 2.05].
        std::vector<Vector3> boundary;
        for (int i = 0; i <= 2050; ++i) boundary.push_back(crossCapPoint(0, i * 0.001, m));
        for (const QuadStrip& strip : strips) {
            ASSERT_EQ(strip.size(), 24u);  // 12 ring steps, two samples each
            for (const StripVertex& vertex : strip) {
                EXPECT_NEAR(vertex.normal.length(), 1, 1e-9);
                EXPECT_NEAR(distanceToPolyline(vertex.point, boundary), crossCapRimRadius, 2e-3);
            }
        }
        // The last ring, at v = 200 / 99, meets the first, at v = 2 / 99.
        const Vector3 start = strips.front()[1].point - crossCapRimRadius * strips.front()[1].normal;
        const Vector3 end = strips.back()[0].point - crossCapRimRadius * strips.back()[0].normal;
        EXPECT_NEAR((start - crossCapPoint(0, 2 / 99.0, m)).length(), 0, 1e-12);
        EXPECT_NEAR((end - start).length(), 0, 1e-3);
    }
}

TEST(CrossCapRimStrips, TubeStaysRoundThroughTheRimsInflection) {
    // Near m = 0.75 the rim nearly straightens at v = 1; no segment of the
    // tube may join a ring point to the far side of the next ring.
    for (double m : {0.0, 0.5, 0.743, 0.745, 0.75, 0.752, 0.756, 1.0}) {
        SCOPED_TRACE("m=" + std::to_string(m));
        double closest = 1;
        for (const QuadStrip& strip : crossCapRimStrips(m))
            for (std::size_t k = 0; k + 1 < strip.size(); k += 2)
                closest = std::min(closest, strip[k].normal.dot(strip[k + 1].normal));
        EXPECT_GT(closest, 0);  // at most a quarter turn between neighbouring rings
    }
}

TEST(CrossCapRimStrips, HueRunsOnceFromZeroToOneAlongTheRim) {
    const std::vector<QuadStrip> strips = crossCapRimStrips(0.2);
    EXPECT_NEAR(strips.front()[1].hue, 1 / 99.0, 1e-12);
    EXPECT_NEAR(strips.front()[0].hue, 2 / 99.0, 1e-12);
    EXPECT_NEAR(strips.back()[0].hue, 100 / 99.0, 1e-12);
    // Within a strip the two rings alternate, the later sample first.
    for (const QuadStrip& strip : strips)
        for (std::size_t k = 0; k + 1 < strip.size(); k += 2) EXPECT_NEAR(strip[k].hue - strip[k + 1].hue, 1 / 99.0, 1e-12);
}

TEST(CrossCapSurfaceStrips, LastBandEndsOnTheFirstBandsVertices) {
    // v = 1 is v = 0 crossed the other way (u against 1 - u) and seen from the other side: the
    // same vertices exactly, so that no crack opens between the last band and the first.
    for (double m : {0.0, 0.3, 0.75, 1.0}) {
        SCOPED_TRACE("m=" + std::to_string(m));
        const std::vector<QuadStrip> strips = crossCapSurfaceStrips(m, false);
        const QuadStrip& first = strips.front();
        const QuadStrip& last = strips.back();
        for (int j = 0; j <= 29; ++j) {
            SCOPED_TRACE(j);
            const StripVertex& end = last[2 * j + 1];
            const StripVertex& start = first[2 * (29 - j)];
            EXPECT_TRUE(same(end.point, start.point));
            EXPECT_TRUE(same(end.normal, -start.normal));
            // The curve v = 1 it stands for, and the normal the band had there.
            EXPECT_NEAR((end.point - crossCapPoint(j / 29.0, 1, m)).length(), 0, 1e-3);
            EXPECT_GT(end.normal.dot(crossCapNormal(j / 29.0, 1, m)), 0.999);
        }
    }
}

TEST(CrossCapRimStrips, LastRingIsTheFirstRing) {
    // Through the inflection near m = 0.75 too, where the binormal comes back turned over.
    for (double m : {0.0, 0.3, 0.745, 0.75, 0.752, 1.0}) {
        SCOPED_TRACE("m=" + std::to_string(m));
        const std::vector<QuadStrip> strips = crossCapRimStrips(m);
        std::vector<StripVertex> first, last;
        for (std::size_t k = 0; k < 24; k += 2) {
            first.push_back(strips.front()[k + 1]);
            last.push_back(strips.back()[k]);
        }
        // Every point of the last ring is a point of the first, with its normal, in ring order.
        std::vector<int> where;
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k);
            int found = -1;
            for (int f = 0; f < 12 && found < 0; ++f)
                if (same(last[k].point, first[f].point) && same(last[k].normal, first[f].normal)) found = f;
            ASSERT_GE(found, 0);
            where.push_back(found % 11);  // the twelfth point closes the ring onto the first
        }
        for (int k = 1; k < 11; ++k) EXPECT_EQ(where[k], (where[k - 1] + 1) % 11);
    }
}

TEST(Strips, EveryTubeRingClosesOnItsFirstPoint) {
    // Steps of 6.283058 / n fall short of a turn; the last step of each ring is its first one.
    struct Case {
        const char* tube;
        std::vector<QuadStrip> strips;
    };
    const Case cases[] = {
        {"rim", crossCapRimStrips(0.3)},
        {"rim through the inflection", crossCapRimStrips(0.75)},
        {"cross-section", crossSectionStrips(0.6, 0.3)},
        {"band edge", bandEdgeStrips(0.55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tube);
        for (const QuadStrip& strip : c.strips) {
            const std::size_t n = strip.size();
            ASSERT_GE(n, 4u);
            for (std::size_t side = 0; side < 2; ++side) {
                EXPECT_TRUE(same(strip[n - 2 + side].point, strip[side].point));
                EXPECT_TRUE(same(strip[n - 2 + side].normal, strip[side].normal));
            }
        }
    }
}

TEST(CrossSectionStrips, JoinsTwoRimPointsWithATubeOfRadiusFourHundredths) {
    for (double m : {0.0, 0.4, 1.0}) {
        for (double vs : {0.0, 0.2, 0.5, 0.83}) {
            SCOPED_TRACE("m=" + std::to_string(m) + " vs=" + std::to_string(vs));
            const std::vector<QuadStrip> strips = crossSectionStrips(m, vs);
            ASSERT_EQ(strips.size(), 50u);
            std::vector<Vector3> curve;
            for (int i = 0; i <= 1000; ++i) curve.push_back(crossCapPoint(i * 0.001, vs, m));
            for (const QuadStrip& strip : strips) {
                ASSERT_EQ(strip.size(), 20u);
                for (const StripVertex& vertex : strip) {
                    EXPECT_NEAR(vertex.normal.length(), 1, 1e-3);
                    EXPECT_NEAR(distanceToPolyline(vertex.point, curve), crossSectionRadius, 2e-3);
                }
            }
            // Its ends are rim points: v = vs at u = 0 and v = vs + 1 at u = 1.
            Vector3 startCentre, endCentre;
            for (int k = 0; k < 18; k += 2) startCentre = startCentre + strips.front()[k].point * (1 / 9.0);
            for (int k = 1; k < 18; k += 2) endCentre = endCentre + strips.back()[k].point * (1 / 9.0);
            EXPECT_NEAR((startCentre - crossCapPoint(0, vs, m)).length(), 0, 1e-3);
            EXPECT_NEAR((endCentre - crossCapPoint(0, vs + 1, m)).length(), 0, 1e-3);
        }
    }
}

TEST(CrossSectionStrips, RingsStayRoundAtTheRimOfTheMoebiusStrip) {
    // At m = 0 the section meets the rim with zero speed; its end rings must
    // still be circles perpendicular to the segment, turned as their neighbours.
    for (double vs : {0.0, 0.1, 0.25, 0.5, 0.77}) {
        SCOPED_TRACE("vs=" + std::to_string(vs));
        const std::vector<QuadStrip> strips = crossSectionStrips(0, vs);
        const Vector3 axis = (crossCapPoint(1, vs, 0) - crossCapPoint(0, vs, 0)).normalized();
        for (const QuadStrip* strip : {&strips.front(), &strips.back()}) {
            for (std::size_t k = 0; k + 1 < strip->size(); k += 2) {
                const Vector3 d0 = (*strip)[k].normal;
                const Vector3 d1 = (*strip)[k + 1].normal;
                EXPECT_NEAR(d0.dot(axis), 0, 1e-4);
                EXPECT_NEAR(d0.length(), 1, 1e-6);
                EXPECT_GT(d0.dot(d1), 0.99);  // no twist between the two rings of a segment
            }
        }
    }
}

TEST(CrossSectionParameter, OneDialTurnSweepsTheSurfaceOnce) {
    struct Case {
        double angle;
        double vs;
    } cases[] = {
        {0, 0}, {kPi, 0.5}, {kPi / 2, 0.25}, {-kPi / 2, 0.75}, {5 * kPi / 2, 0.25}, {-3 * kPi, 0.5}, {1.5, 1.5 / (2 * kPi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("angle=" + std::to_string(c.angle));
        EXPECT_NEAR(crossSectionParameter(c.angle), c.vs, 1e-12);
    }
    EXPECT_EQ(crossSectionParameter(kNan), 0);
    EXPECT_EQ(crossSectionParameter(std::numeric_limits<double>::infinity()), 0);
    const double big = crossSectionParameter(1e300);
    EXPECT_TRUE(big >= 0 && big <= 1);
}

TEST(CrossSectionHue, MatchesTheRainbowRimAtBothEnds) {
    for (double vs : {0.0, 0.13, 0.5, 0.9}) {
        SCOPED_TRACE("vs=" + std::to_string(vs));
        const Vector3 section = hueRgb(crossSectionHue(vs), 1);
        // The rim's hue at v is v / 2; the section starts at v = vs and ends at v = vs + 1.
        EXPECT_NEAR((section - hueRgb(vs / 2, 1)).length(), 0, 1e-12);
        EXPECT_NEAR((section - hueRgb((vs + 1) / 2, 1)).length(), 0, 1e-9);
    }
}

TEST(BandStrips, StepsEndExactlyAtTheEdge) {
    struct Case {
        double edge;
        bool striped;
        std::size_t strips;
        std::size_t steps;  // u = 0, 0.025, ... and the edge itself
    } cases[] = {
        {0.1, false, 92, 5}, {1.0, false, 92, 41}, {0.11, true, 46, 6}, {0.55, true, 46, 23}, {0.9999, false, 92, 41},
        {0.0, false, 92, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("edge=" + std::to_string(c.edge));
        const std::vector<QuadStrip> strips = bandStrips(c.edge, c.striped);
        ASSERT_EQ(strips.size(), c.strips);
        for (std::size_t k = 0; k < strips.size(); ++k) {
            const QuadStrip& strip = strips[k];
            // Allow one extra step where j * 0.025 rounds just below the edge.
            ASSERT_GE(strip.size(), 2 * c.steps);
            ASSERT_LE(strip.size(), 2 * c.steps + 2);
            const int a = static_cast<int>(c.striped ? 2 * k : k);
            const int b = a + 1;
            EXPECT_NEAR((strip[0].point - bandVertexAt(0, b)).length(), 0, 1e-12);
            EXPECT_NEAR((strip[1].point - bandVertexAt(0, a)).length(), 0, 1e-12);
            EXPECT_NEAR((strip[strip.size() - 2].point - bandVertexAt(c.edge, b)).length(), 0, 1e-12);
            EXPECT_NEAR((strip.back().point - bandVertexAt(c.edge, a)).length(), 0, 1e-12);
            // Each is where the band's formula puts it, up to the slack of 6.283058.
            EXPECT_NEAR((strip[0].point - bandPoint(0, b / 92.0)).length(), 0, 1e-3);
            EXPECT_NEAR((strip[strip.size() - 2].point - bandPoint(c.edge, b / 92.0)).length(), 0, 1e-3);
        }
    }
}

TEST(BandStrips, SeamAndCoreCircleAreDrawnFromTheSameVertices) {
    for (double edge : {0.1, 0.55, 1.0}) {
        SCOPED_TRACE("edge=" + std::to_string(edge));
        const std::vector<QuadStrip> strips = bandStrips(edge, false);
        // Column 92 (v = 1) is column 0, normals and all.
        const QuadStrip& first = strips.front();
        const QuadStrip& last = strips.back();
        ASSERT_EQ(first.size(), last.size());
        for (std::size_t j = 0; j < first.size(); j += 2) {
            EXPECT_TRUE(same(last[j].point, first[j + 1].point));
            EXPECT_TRUE(same(last[j].normal, first[j + 1].normal));
        }
        // On the core circle column c + 46 is column c, the sheet arriving from the other side.
        for (int c = 0; c < 46; ++c) {
            SCOPED_TRACE(c);
            const StripVertex& here = strips[c][1];
            const StripVertex& halfTurnOn = strips[c + 46][1];
            EXPECT_TRUE(same(halfTurnOn.point, here.point));
            EXPECT_TRUE(same(halfTurnOn.normal, -here.normal));
            EXPECT_GT(halfTurnOn.normal.dot(bandNormal(0, (c + 46) / 92.0)), 0.999);
        }
    }
}

TEST(BandStrips, StripedBandsAlternateWithGaps) {
    const std::vector<QuadStrip> striped = bandStrips(0.5, true);
    for (std::size_t k = 0; k < striped.size(); ++k) {
        // Band k covers [2k, 2k + 1] / 92; the gap [2k + 1, 2k + 2] / 92 stays open.
        EXPECT_NEAR((striped[k][1].point - bandVertexAt(0, static_cast<int>(2 * k))).length(), 0, 1e-12);
        EXPECT_NEAR((striped[k][0].point - bandVertexAt(0, static_cast<int>(2 * k + 1))).length(), 0, 1e-12);
    }
}

TEST(BandEdgeStrips, AtEdgeOneTheTubeRunsAlongTheBoundaryCircle) {
    const std::vector<QuadStrip> strips = bandEdgeStrips(1);
    ASSERT_EQ(strips.size(), 93u);
    for (const QuadStrip& strip : strips) {
        ASSERT_EQ(strip.size(), 20u);
        for (const StripVertex& vertex : strip) {
            EXPECT_NEAR(vertex.normal.length(), 1, 1e-6);
            EXPECT_NEAR(distanceFromBandBoundary(vertex.point), crossCapRimRadius, 1e-4);
        }
    }
}

TEST(BandEdgeStrips, TubeCentresAreTheBandsLastVertices) {
    for (double edge : {0.1, 0.37, 1.0}) {
        SCOPED_TRACE("edge=" + std::to_string(edge));
        std::vector<Vector3> centres;
        for (const QuadStrip& strip : bandEdgeStrips(edge)) {
            // The ring's nine distinct points (the tenth closes it) average to its centre.
            Vector3 c;
            for (std::size_t k = 1; k < 18; k += 2) c = c + strip[k].point * (1 / 9.0);
            centres.push_back(c);
        }
        // Ring k of strip s is centred on bandPoint(edge, s / 92); the first ring closes the loop from v = 1.
        for (std::size_t s = 0; s < centres.size(); ++s)
            EXPECT_NEAR((centres[s] - bandPoint(edge, s / 92.0)).length(), 0, 1e-3);
        for (const QuadStrip& band : bandStrips(edge, false))
            EXPECT_LT(distanceToPolyline(band.back().point, centres), 1e-3);
    }
}

TEST(BandEdgeStrips, AtEdgeTenthTheTubeStaysNearTheCoreCircle) {
    double farthest = 0;
    for (int i = 0; i <= 100; ++i) {
        const Vector3 p = bandPoint(0.1, i / 100.0);
        farthest = std::max(farthest, std::hypot(std::hypot(p.x, p.z) - 2, p.y));
    }
    EXPECT_LT(farthest, 0.4);  // against 1.2 and more at the boundary
    EXPECT_GT(farthest, 0.05);
}

TEST(Strips, NoNonFiniteVertexWhateverTheParameters) {
    for (double x : {kNan, std::numeric_limits<double>::infinity(), -1.0, 2.0, 1e300}) {
        SCOPED_TRACE("x=" + std::to_string(x));
        expectAllFinite(crossCapSurfaceStrips(x, false));
        expectAllFinite(crossCapRimStrips(x));
        expectAllFinite(crossSectionStrips(x, x));
        expectAllFinite(crossSectionStrips(0.5, x));
        expectAllFinite(bandStrips(x, true));
        expectAllFinite(bandEdgeStrips(x));
        EXPECT_TRUE(std::isfinite(crossSectionHue(x)));
    }
    // Out-of-range edges are clamped, so the band never runs past its boundary circle.
    EXPECT_EQ(bandStrips(1e300, false).front().size(), bandStrips(1, false).front().size());
}
