/*
 * Checks the triangular grid of points and normals that fills one subdivision triangle, from flat
 * at sphericity 0 to lying on the sphere of radius 2 at 1. A single triangle with hand-worked
 * coordinates fixes the indexing and the blend. The last test then feeds in the real geometry,
 * with corners and sphericity taken from the schedule at the same t, and compares the points that
 * neighbouring triangles compute along their common side. That agreement matters because each grid
 * is built on its own, with no points shared between them.
 */
#include "scenes/polyhedra/MorphTriangleGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "scenes/polyhedra/MorphGeometry.h"
#include "scenes/polyhedra/MorphSchedule.h"
#include "support/ExpectNear.h"

namespace {

// A counter-clockwise triangle seen from +z, off the origin.
const Vector3 A(0, 0, 1), B(1, 0, 1), C(0, 1, 1);

TEST(MorphTriangleGrid, SizeAndIndexing) {
    for (int n : {2, 3, 9, 15, 20}) {
        SCOPED_TRACE(n);
        const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, 0, n);
        // Row i holds i + 1 points, so n rows hold n(n + 1) / 2. With n = 3 that is 6, and the
        // last point (2, 2) has index 5.
        EXPECT_EQ(static_cast<int>(grid.positions.size()), n * (n + 1) / 2);
        EXPECT_EQ(static_cast<int>(grid.normals.size()), n * (n + 1) / 2);
        EXPECT_EQ(MorphTriangleGrid::index(n - 1, n - 1), n * (n + 1) / 2 - 1);
    }
}

TEST(MorphTriangleGrid, TwoPointsPerSideIsTheTriangleAlone) {
    const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, 0, 2);
    ASSERT_EQ(grid.positions.size(), 3u);
    // Tolerance 0 asks for the corners themselves, without rounding. Row 0 is A alone and row 1
    // runs from B to C.
    expectNear(grid.position(0, 0), A, 0);
    expectNear(grid.position(1, 0), B, 0);
    expectNear(grid.position(1, 1), C, 0);
}

TEST(MorphTriangleGrid, FlatGridSpansTheTriangle) {
    const int n = 5;
    const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, 0, n);
    // Worked by hand: steps of a quarter along A->B and then along B->C.
    expectNear(grid.position(1, 0), {0.25, 0, 1}, 1e-15);
    expectNear(grid.position(4, 0), B, 1e-15);
    expectNear(grid.position(4, 2), {0.5, 0.5, 1}, 1e-15);
    expectNear(grid.position(4, 4), C, 1e-15);
    expectNear(grid.position(2, 2), {0, 0.5, 1}, 1e-15);
    // Three quarters along A->B gives (0.75, 0, 1), and one quarter of B->C adds (-0.25, 0.25, 0),
    // which makes (0.5, 0.25, 1).
    expectNear(grid.position(3, 1), {0.5, 0.25, 1}, 1e-15);
    for (const Vector3& normal : grid.normals) expectNear(normal, {0, 0, 1}, 1e-15);
}

TEST(MorphTriangleGrid, SphericalGridLiesOnTheSphere) {
    // The corners have lengths 1 and sqrt(2), so this also shows that the grid pushes points out
    // to the sphere and does not need corners that already lie there.
    const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, 1, 7);
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j <= i; ++j) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const Vector3& p = grid.position(i, j);
            EXPECT_NEAR(p.length(), 2, 1e-12);
            // On a sphere of radius 2 about the origin, the unit normal is the position divided by
            // 2.
            expectNear(grid.normal(i, j), p * 0.5, 1e-12);
        }
    }
}

TEST(MorphTriangleGrid, HalfwayBlendsFlatAndSphere) {
    const MorphTriangleGrid flat = morphTriangleGrid(A, B, C, 0, 4);
    const MorphTriangleGrid round = morphTriangleGrid(A, B, C, 1, 4);
    const MorphTriangleGrid half = morphTriangleGrid(A, B, C, 0.5, 4);
    for (std::size_t k = 0; k < half.positions.size(); ++k) {
        SCOPED_TRACE(k);
        expectNear(half.positions[k], 0.5 * (flat.positions[k] + round.positions[k]), 1e-12);
        EXPECT_NEAR(half.normals[k].length(), 1, 1e-12);
        // The mean of two unit vectors is shorter than 1 unless they are equal, so the blended
        // normal has to be normalised again. Positions are averaged as they are.
        expectNear(half.normals[k], (flat.normals[k] + round.normals[k]).normalized(), 1e-12);
    }
}

TEST(MorphTriangleGrid, ResolutionBelowTwoIsTakenAsTwo) {
    for (int n : {1, 0, -3}) {
        SCOPED_TRACE(n);
        const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, 0.5, n);
        // The grid reports the size it really used, so code that walks it must loop to grid.n and
        // not to the number it asked for.
        EXPECT_EQ(grid.n, 2);
        ASSERT_EQ(grid.positions.size(), 3u);
        for (const Vector3& p : grid.positions) EXPECT_FALSE(std::isnan(p.x + p.y + p.z));
    }
}

// Every subdivision triangle of every solid at several t: each side of a triangle is
// computed by both triangles that share it, and both must find the same points, or the
// surface would crack. No grid point may be NaN, and every normal must be a unit vector.
TEST(MorphTriangleGrid, NeighboursAgreeAlongSharedSidesAtEveryStage) {
    struct Solid { const char* name; SolidKind kind; int n; };
    const Solid solids[] = {{"tetrahedron", tetrahedronKind, 20}, {"cube", cubeKind, 15},
                            {"icosahedron", icosahedronKind, 9}};
    for (const Solid& solid : solids) {
        SCOPED_TRACE(solid.name);
        const MorphGeometry g = buildMorphGeometry(solid.kind);
        const Polyhedron& mesh = *g.subdivision;
        for (double t : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0}) {
            SCOPED_TRACE(t);
            // Corners and sphericity must come from the same t. At 0.25 and 0.5, for instance, the
            // corners are on the sphere and s is 1, so the inner points have to be there too.
            const double s = morphSphericity(t);
            // Side (from point a to point b) -> grid points along it, from a's end.
            std::map<std::pair<int, int>, std::vector<Vector3>> sides;
            for (int i = 0; i < mesh.faceCount(); ++i) {
                std::vector<int> w;
                mesh.faceVertices(i, w);
                const MorphTriangleGrid grid = morphTriangleGrid(morphCornerPosition(g, w[0], t),
                                                                 morphCornerPosition(g, w[1], t),
                                                                 morphCornerPosition(g, w[2], t), s, solid.n);
                for (std::size_t k = 0; k < grid.positions.size(); ++k) {
                    const Vector3& p = grid.positions[k];
                    ASSERT_FALSE(std::isnan(p.x + p.y + p.z));
                    ASSERT_NEAR(grid.normals[k].length(), 1, 1e-12);
                    // The origin stays inside the surface at each stage, so a positive dot product
                    // means that the normal points outwards.
                    EXPECT_GT(grid.normals[k].dot(p), 0);
                }
                const int last = solid.n - 1;
                std::vector<Vector3> ab, bc, ac;
                // The three sides are the first column, the last row and the diagonal of the grid.
                // With n = 9, for example, ab ends at (8, 0), bc runs from there to (8, 8), and ac
                // reaches (8, 8) through (1, 1), (2, 2) and so on.
                for (int m = 0; m <= last; ++m) {
                    ab.push_back(grid.position(m, 0));
                    bc.push_back(grid.position(last, m));
                    ac.push_back(grid.position(m, m));
                }
                const std::pair<std::pair<int, int>, std::vector<Vector3>> found[] = {
                    {{w[0], w[1]}, ab}, {{w[1], w[2]}, bc}, {{w[0], w[2]}, ac}};
                for (const auto& side : found) {
                    const auto key = side.first;
                    const auto reversed = std::make_pair(key.second, key.first);
                    // Looks with count() first, since operator[] on a missing key would insert an
                    // empty side and spoil the total checked at the end.
                    if (sides.count(reversed)) {
                        const std::vector<Vector3>& other = sides[reversed];
                        // Two triangles in different solid faces run their common rim side in
                        // opposite directions, so point m of one is point last - m of the other.
                        for (int m = 0; m <= last; ++m) expectNear(side.second[m], other[last - m], 1e-12);
                    } else if (sides.count(key)) {
                        // Two triangles of the same solid face both start at its centre, so the
                        // side they share has the same key in both, as ab in one and ac in the
                        // other, and the points match in the same order.
                        const std::vector<Vector3>& other = sides[key];
                        for (int m = 0; m <= last; ++m) expectNear(side.second[m], other[m], 1e-12);
                    } else {
                        // The first triangle to reach a side only records it, and the comparison
                        // happens when the second one arrives.
                        sides[key] = side.second;
                    }
                }
            }
            // Every side of the closed subdivision is shared by two triangles.
            EXPECT_EQ(static_cast<int>(sides.size()), mesh.edgeCount());
        }
    }
}

}  // namespace
