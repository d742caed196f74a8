/*
 * Builds the morph geometry of the tetrahedron, cube and icosahedron and checks its point sets,
 * triangles and labels against known facts about regular solids. The geometries are built once for
 * the suite, kept in a map by kind and only read by the tests, so no test may change them. The
 * flat, dual and sphere lists share one index: the V solid vertices come first, then the E edge
 * midpoints, then the F face centres. The subdivision's triangles use the same indices for their
 * corners, and triangle i is described by label i. Much of the index arithmetic below, such as V +
 * E + f for the centre of face f, rests on that order.
 */
#include "scenes/polyhedra/MorphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "support/ExpectNear.h"

namespace {

const double sqrt5 = std::sqrt(5.0);

// Distances from the centre, as fractions of the circumradius, of a regular solid's
// face centres (inradius) and edge midpoints (midradius).
struct Radii {
    double in, mid;
};

// V, E and F size the three index blocks, and faceSize is the number of corners of one solid face.
// The two Radii are each relative to the circumradius of their own solid, so both are multiplied
// by 2, the radius at which the solid's and the dual's vertices lie.
struct SolidCase {
    const char* name;
    SolidKind kind;
    int V, E, F;
    int faceSize;
    Radii solid, dual;
};

const std::vector<SolidCase>& solidCases() {
    static const std::vector<SolidCase> cases = {
        {"tetrahedron", tetrahedronKind, 4, 6, 4, 3, {1.0 / 3, 1 / std::sqrt(3.0)}, {1.0 / 3, 1 / std::sqrt(3.0)}},
        {"cube", cubeKind, 8, 12, 6, 4, {1 / std::sqrt(3.0), std::sqrt(2.0 / 3)},
         {1 / std::sqrt(3.0), 1 / std::sqrt(2.0)}},
        {"icosahedron", icosahedronKind, 12, 30, 20, 3,
         {std::sqrt((5 + 2 * sqrt5) / 15), (1 + sqrt5) / std::sqrt(10 + 2 * sqrt5)},
         {std::sqrt((5 + 2 * sqrt5) / 15), (3 + sqrt5) / (std::sqrt(3.0) * (1 + sqrt5))}},
    };
    return cases;
}

class MorphGeometryTest : public testing::Test {
protected:
    // Runs once before the first test of the fixture, so the tests can loop over the solids
    // without rebuilding them.
    static void SetUpTestSuite() {
        for (const SolidCase& c : solidCases()) geometries()[c.kind] = buildMorphGeometry(c.kind);
    }
    static std::map<SolidKind, MorphGeometry>& geometries() {
        static std::map<SolidKind, MorphGeometry> built;
        return built;
    }
    // Uses at() so that a kind missing from the map throws, where operator[] would quietly insert
    // an empty geometry with nothing for the loops to check.
    static const MorphGeometry& of(const SolidCase& c) { return geometries().at(c.kind); }
};

std::vector<int> corners(const Polyhedron& m, int f) {
    std::vector<int> out;
    m.faceVertices(f, out);
    return out;
}

// Each edge midpoint joins two end vertices and two face centres, which gives 4E triangles. They
// have 12E sides, each shared by two, so 6E edges. For the cube that is 26 points, 48 triangles
// and 72 edges, and 26 - 72 + 48 = 2 as for any closed surface of sphere type.
TEST_F(MorphGeometryTest, SizesOfPointSetsAndSubdivision) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        const int N = c.V + c.E + c.F;
        EXPECT_EQ(static_cast<int>(g.flatPoints.size()), N);
        EXPECT_EQ(static_cast<int>(g.dualPoints.size()), N);
        EXPECT_EQ(static_cast<int>(g.spherePoints.size()), N);
        EXPECT_EQ(static_cast<int>(g.triangleLabels.size()), 4 * c.E);
        ASSERT_NE(g.subdivision, nullptr);
        const Polyhedron& m = *g.subdivision;
        EXPECT_EQ(m.vertexCount(), N);
        EXPECT_EQ(m.faceCount(), 4 * c.E);
        EXPECT_EQ(m.edgeCount(), 6 * c.E);
        EXPECT_EQ(m.vertexCount() - m.edgeCount() + m.faceCount(), 2);
        // A border half-edge reports -1 as its face, so two non-negative faces on each half-edge
        // mean that the subdivision has no hole.
        for (int h = 0; h < m.halfEdgeCount(); ++h) {
            const auto faces = m.edgeFaces(h);
            EXPECT_GE(faces.first, 0);
            EXPECT_GE(faces.second, 0);
        }
    }
}

TEST_F(MorphGeometryTest, PointsLieAtTheRadiiOfTheSolidAndTheDual) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        // A solid vertex becomes a face centre of the dual and a face centre becomes a dual
        // vertex, which is why the in-radius and the full radius 2 swap between the flat and dual
        // columns. For the cube, vertices go from 2 to about 1.155, edge midpoints from about
        // 1.633 to 1.414, and face centres from about 1.155 to 2.
        struct Block { const char* what; int begin, end; double flat, dual; };
        const Block blocks[] = {{"vertices", 0, c.V, 2, 2 * c.dual.in},
                                {"edges", c.V, c.V + c.E, 2 * c.solid.mid, 2 * c.dual.mid},
                                {"faces", c.V + c.E, c.V + c.E + c.F, 2 * c.solid.in, 2}};
        for (const Block& b : blocks) {
            SCOPED_TRACE(b.what);
            for (int k = b.begin; k < b.end; ++k) {
                EXPECT_NEAR(g.flatPoints[k].length(), b.flat, 1e-12) << k;
                EXPECT_NEAR(g.dualPoints[k].length(), b.dual, 1e-12) << k;
                EXPECT_NEAR(g.spherePoints[k].length(), 2, 1e-12) << k;
            }
        }
    }
}

TEST_F(MorphGeometryTest, SolidDualAndSpherePointsShareTheirRay) {
    // For a regular pair, a point, its dual partner and its sphere point all lie on one
    // ray from the centre, so the sphere point is also the flat point pushed out to radius 2.
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        for (std::size_t k = 0; k < g.flatPoints.size(); ++k) {
            SCOPED_TRACE(k);
            const Vector3& flat = g.flatPoints[k];
            expectNear(g.spherePoints[k], flat * (2 / flat.length()), 1e-12);
            const Vector3& dual = g.dualPoints[k];
            expectNear(g.spherePoints[k], dual * (2 / dual.length()), 1e-12);
        }
        // The solid's vertices already lie at radius 2, so their sphere points must coincide with
        // them.
        for (int v = 0; v < c.V; ++v) expectNear(g.spherePoints[v], g.flatPoints[v], 1e-12);
    }
}

TEST_F(MorphGeometryTest, CubeDualVerticesFollowTheFaceOrder) {
    // Picks the cube by its place in the table, so reordering solidCases() would break this test.
    const SolidCase& cube = solidCases()[1];
    const MorphGeometry& g = of(cube);
    const Vector3 expected[] = {{0, 0, -2}, {0, 0, 2}, {-2, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, -2, 0}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        // The face block starts at 8 + 12 = 20, so face 0 is point 20 and lies at (0, 0, -2). The
        // expected order is that of the cube's face list, which ties the labels' face numbers to
        // the base solid.
        expectNear(g.dualPoints[cube.V + cube.E + f], expected[f], 1e-15);
    }
}

TEST_F(MorphGeometryTest, TrianglesAreCounterClockwiseSeenFromOutside) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        for (int i = 0; i < g.subdivision->faceCount(); ++i) {
            const auto w = corners(*g.subdivision, i);
            ASSERT_EQ(w.size(), 3u);
            const Vector3 &A = g.flatPoints[w[0]], &B = g.flatPoints[w[1]], &C = g.flatPoints[w[2]];
            const Vector3 normal = (B - A).cross(C - A);
            // The origin is inside the solid, so A points outwards from it and a positive dot
            // product means an outward normal. Swapping two corners would flip the sign.
            EXPECT_GT(normal.dot(A), 0) << i;
            // The cross product's length is twice the triangle's area, so this rules out slivers
            // whose normal direction would be mere rounding noise.
            EXPECT_GT(normal.length(), 1e-6) << i;
        }
    }
}

TEST_F(MorphGeometryTest, TrianglesStartAtTheirFaceCentreAndHoldTheirLabelledVertex) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        for (int i = 0; i < g.subdivision->faceCount(); ++i) {
            SCOPED_TRACE(i);
            const auto w = corners(*g.subdivision, i);
            const TriangleLabel& label = g.triangleLabels[i];
            // The face centre must be the first corner, so that the sides w[0]-w[1] and w[0]-w[2]
            // are the ones inside a solid face and w[1]-w[2] lies on its rim.
            EXPECT_EQ(w[0], c.V + c.E + label.face);
            // One corner is the solid vertex, one an edge midpoint.
            int vertices = 0, midpoints = 0;
            for (int k : w) {
                // Each comparison adds 0 or 1. The face centre, with an index from V + E upwards,
                // adds to neither count.
                vertices += k < c.V;
                midpoints += k >= c.V && k < c.V + c.E;
            }
            EXPECT_EQ(vertices, 1);
            EXPECT_EQ(midpoints, 1);
            EXPECT_TRUE(w[1] == label.vertex || w[2] == label.vertex);
        }
    }
}

TEST_F(MorphGeometryTest, TrianglesLieInTheirSolidFaceAndTheirDualFace) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        for (int i = 0; i < g.subdivision->faceCount(); ++i) {
            SCOPED_TRACE(i);
            const TriangleLabel& label = g.triangleLabels[i];
            const Vector3& faceCentre = g.flatPoints[c.V + c.E + label.face];
            const Vector3& dualFaceCentre = g.dualPoints[label.vertex];
            for (int k : corners(*g.subdivision, i)) {
                // In a regular solid the direction to a face centre is also the face normal, so a
                // point lies in the face plane when its offset from the centre is perpendicular to
                // the centre's own vector. The dual check works the same way, with the dual point
                // of the labelled vertex as the centre of the dual face.
                EXPECT_NEAR((g.flatPoints[k] - faceCentre).dot(faceCentre), 0, 1e-12);
                EXPECT_NEAR((g.dualPoints[k] - dualFaceCentre).dot(dualFaceCentre), 0, 1e-12);
            }
        }
    }
}

TEST_F(MorphGeometryTest, LabelsAroundAVertexAndAFace) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        const MorphGeometry& g = of(c);
        const Polyhedron& m = *g.subdivision;
        for (int v = 0; v < c.V; ++v) {
            std::vector<int> around;
            m.facesAroundVertex(v, around);
            // Indexing the labels with t relies on the closed mesh, since a walk that reached a
            // border would add -1 to the list.
            for (int t : around) EXPECT_EQ(g.triangleLabels[t].vertex, v) << "vertex " << v;
            int labelled = 0;
            for (const TriangleLabel& l : g.triangleLabels) labelled += l.vertex == v;
            // With the labels above all equal to v, matching counts show that no triangle
            // elsewhere carries v. A cube vertex has 3 faces and so 6 triangles.
            EXPECT_EQ(labelled, static_cast<int>(around.size())) << "vertex " << v;
        }
        for (int f = 0; f < c.F; ++f) {
            std::vector<int> around;
            m.facesAroundVertex(c.V + c.E + f, around);
            std::set<int> labelled;
            for (int t = 0; t < m.faceCount(); ++t)
                if (g.triangleLabels[t].face == f) labelled.insert(t);
            // Each corner of the face contributes two triangles, one on either side of it: 8 for a
            // square, 6 for a triangle.
            EXPECT_EQ(labelled.size(), 2u * c.faceSize) << "face " << f;
            EXPECT_EQ(std::set<int>(around.begin(), around.end()), labelled) << "face " << f;
        }
    }
}

// Needs none of the shared geometries, so it stands outside the fixture. The null subdivision is
// what a caller has to test for before using the mesh.
TEST(MorphGeometry, UnknownKindGivesEmptyGeometry) {
    for (SolidKind bad : {0, 4}) {
        const MorphGeometry g = buildMorphGeometry(bad);
        EXPECT_EQ(g.subdivision, nullptr);
        EXPECT_TRUE(g.flatPoints.empty());
        EXPECT_TRUE(g.triangleLabels.empty());
    }
}

}  // namespace
