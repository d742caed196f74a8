/*
 * Checks the half-edge mesh that Polyhedron builds from points and a flat face list, in which each
 * face is a corner count followed by that many vertex indices. The three base solids are compared
 * with their written-out face lists, so the walks around faces and vertices are tested against
 * data that does not come from the mesh. A small open mesh pins down the links of each half-edge
 * and the use of -1 at a border. The remaining tests cover the walk limit, malformed lists,
 * centroids and moving a vertex.
 */
#include "scenes/polyhedra/Polyhedron.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "scenes/polyhedra/BaseSolids.h"

namespace {

struct SolidCase {
    const char* name;
    // Returns a mesh that the caller owns, so each test wraps the result in a unique_ptr at once.
    Polyhedron* (*make)();
    int vertices, halfEdges, edges, faces;
    int faceSize, vertexDegree;
    std::vector<int> faceList;  // the solid's face list as documented, to compare walks against
};

const std::vector<SolidCase>& solidCases() {
    static const std::vector<SolidCase> cases = {
        {"tetrahedron", makeTetrahedron, 4, 12, 6, 4, 3, 3, {3, 0, 1, 2, 3, 1, 0, 3, 3, 2, 1, 3, 3, 0, 2, 3}},
        {"cube", makeCube, 8, 24, 12, 6, 4, 3,
         {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 2, 0, 4, 6, 4, 3, 2, 6, 7, 4, 1, 3, 7, 5, 4, 0, 1, 5, 4}},
        {"icosahedron", makeIcosahedron, 12, 60, 30, 20, 3, 5,
         {3, 0, 1, 4,  3, 1, 0, 6,  3, 3, 2, 5,  3, 2, 3, 7,  3, 4, 5, 8,  3, 5, 4, 10, 3, 7, 6, 9,
          3, 6, 7, 11, 3, 8, 9, 0,  3, 9, 8, 2,  3, 11, 10, 1, 3, 10, 11, 3, 3, 0, 4, 8,  3, 0, 9, 6,
          3, 1, 10, 4, 3, 1, 6, 11, 3, 2, 8, 5,  3, 2, 7, 9,  3, 3, 5, 10, 3, 3, 11, 7}},
    };
    return cases;
}

// Splits a flat face list into its faces.
std::vector<std::vector<int>> splitFaces(const std::vector<int>& list) {
    std::vector<std::vector<int>> faces;
    // Steps over the count and its indices, so {3, 0, 1, 2, 3, 1, 0, 3} is read at 0 and 4 and
    // gives {0, 1, 2} and {1, 0, 3}. There are no bounds checks, so it suits well-formed lists
    // only.
    for (std::size_t i = 0; i < list.size(); i += list[i] + 1)
        faces.emplace_back(list.begin() + i + 1, list.begin() + i + 1 + list[i]);
    return faces;
}

TEST(Polyhedron, CountsOfTheBaseSolids) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        EXPECT_EQ(m->vertexCount(), c.vertices);
        EXPECT_EQ(m->halfEdgeCount(), c.halfEdges);
        EXPECT_EQ(m->edgeCount(), c.edges);
        EXPECT_EQ(m->faceCount(), c.faces);
        // Euler's formula for a closed surface of sphere type: for the cube, 8 - 12 + 6 = 2.
        EXPECT_EQ(m->vertexCount() - m->edgeCount() + m->faceCount(), 2);
    }
}

TEST(Polyhedron, TwinIsTheOtherHalfOfTheEdge) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        for (int h = 0; h < m->halfEdgeCount(); ++h) {
            SCOPED_TRACE(h);
            // The halves of an edge are stored side by side at an even index and the odd one after
            // it, so flipping the lowest bit moves between them: 6 and 7 are twins.
            EXPECT_EQ(m->halfEdge(h).twin, h ^ 1);
            EXPECT_EQ(m->halfEdge(m->halfEdge(h).twin).twin, h);
            const auto ends = m->edgeEnds(h);
            const auto back = m->edgeEnds(h ^ 1);
            EXPECT_EQ(ends.first, back.second);
            EXPECT_EQ(ends.second, back.first);
            EXPECT_NE(ends.first, ends.second);
        }
    }
}

TEST(Polyhedron, EdgeZeroRunsFromTheFirstFacesLastVertexToItsFirst) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        const std::vector<int> face0 = splitFaces(c.faceList)[0];
        // edgeEnds() gives the head first and the tail second. The tetrahedron's first face is 0,
        // 1, 2, so half-edge 0 runs from 2 to 0 and the pair is (0, 2).
        EXPECT_EQ(m->edgeEnds(0), std::make_pair(face0.front(), face0.back()));
        EXPECT_EQ(m->face(0).halfEdge, 0);
    }
}

TEST(Polyhedron, FaceVerticesFollowTheFaceList) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        const auto faces = splitFaces(c.faceList);
        ASSERT_EQ(static_cast<int>(faces.size()), m->faceCount());
        for (int f = 0; f < m->faceCount(); ++f) {
            SCOPED_TRACE(f);
            std::vector<int> vertices;
            EXPECT_EQ(m->faceVertices(f, vertices), c.faceSize);
            // The order matters as well as the content: the face's stored half-edge points at its
            // first listed vertex, so collecting heads along next reproduces the list without
            // rotating it.
            EXPECT_EQ(vertices, faces[f]);
        }
    }
}

TEST(Polyhedron, FaceCyclesCloseAndLinkTailToPredecessorsHead) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        for (int f = 0; f < m->faceCount(); ++f) {
            std::vector<int> cycle;
            m->faceHalfEdges(f, cycle);
            ASSERT_EQ(static_cast<int>(cycle.size()), c.faceSize);
            for (std::size_t k = 0; k < cycle.size(); ++k) {
                const int h = cycle[k];
                // The size is added before subtracting 1 because k is unsigned: for k = 0 in a
                // triangle, (0 + 3 - 1) % 3 = 2, the last half-edge, whereas 0 - 1 would wrap
                // round to a huge number.
                const int before = cycle[(k + cycle.size() - 1) % cycle.size()];
                EXPECT_EQ(m->halfEdge(h).face, f);
                EXPECT_EQ(m->halfEdge(before).next, h);
                EXPECT_EQ(m->edgeEnds(h).second, m->halfEdge(before).head);
            }
        }
    }
}

TEST(Polyhedron, EveryEdgeSeparatesTwoFaces) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        for (int h = 0; h < m->halfEdgeCount(); ++h) {
            const auto faces = m->edgeFaces(h);
            EXPECT_GE(faces.first, 0);
            EXPECT_GE(faces.second, 0);
            EXPECT_NE(faces.first, faces.second);
            // The first face belongs to the half-edge itself and the second to its twin, so asking
            // from the other half swaps the pair.
            EXPECT_EQ(m->edgeFaces(h ^ 1), std::make_pair(faces.second, faces.first));
        }
    }
}

TEST(Polyhedron, WalksAroundAVertexMeetEachFaceOnce) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        const auto faceList = splitFaces(c.faceList);
        for (int v = 0; v < m->vertexCount(); ++v) {
            SCOPED_TRACE(v);
            std::vector<int> incoming;
            EXPECT_EQ(m->halfEdgesAroundVertex(v, incoming), c.vertexDegree);
            // The walk yields half-edges that arrive at the vertex, not ones that leave it, so v
            // is the head of each.
            for (int h : incoming) EXPECT_EQ(m->halfEdge(h).head, v);

            std::vector<int> faces;
            EXPECT_EQ(m->facesAroundVertex(v, faces), c.vertexDegree);
            // The same faces as a search of the face list finds, each once.
            std::set<int> expected;
            for (int f = 0; f < static_cast<int>(faceList.size()); ++f)
                if (std::count(faceList[f].begin(), faceList[f].end(), v)) expected.insert(f);
            EXPECT_EQ(std::set<int>(faces.begin(), faces.end()), expected);
            // Turning the walk into a set hides repeats, so the sizes are compared too, to show
            // that no face was visited twice.
            EXPECT_EQ(std::set<int>(faces.begin(), faces.end()).size(), faces.size());
        }
    }
}

// The two triangles of a worked example, traced by hand: face 0 creates half-edges
// 0 (2->0), 2 (0->1), 4 (1->2); face 1 creates 6 (3->1), reuses 3 (1->0), creates 8 (0->3).
TEST(Polyhedron, TwoTrianglesWorkedByHand) {
    const Polyhedron m({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, -1, 0}}, {3, 0, 1, 2, 3, 1, 0, 3});
    EXPECT_EQ(m.halfEdgeCount(), 10);
    EXPECT_EQ(m.edgeCount(), 5);
    EXPECT_EQ(m.faceCount(), 2);

    struct Expect { int h, twin, next, head, face; };
    // The odd half-edges 1, 5, 7 and 9 lie on the border: they have a twin and a head, but -1 for
    // next and face. Half-edge 3 began as the unused twin of 2 and got its next and face when face
    // 1 claimed it.
    const Expect table[] = {{0, 1, 2, 0, 0},  {1, 0, -1, 2, -1}, {2, 3, 4, 1, 0},  {3, 2, 8, 0, 1},
                            {4, 5, 0, 2, 0},  {5, 4, -1, 1, -1}, {6, 7, 3, 1, 1},  {7, 6, -1, 3, -1},
                            {8, 9, 6, 3, 1},  {9, 8, -1, 0, -1}};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.h);
        EXPECT_EQ(m.halfEdge(e.h).twin, e.twin);
        EXPECT_EQ(m.halfEdge(e.h).next, e.next);
        EXPECT_EQ(m.halfEdge(e.h).head, e.head);
        EXPECT_EQ(m.halfEdge(e.h).face, e.face);
    }
    // A vertex keeps the first half-edge that arrived at it: vertex 1 keeps 2 although 6 also ends
    // there later.
    const int vertexHalfEdge[] = {0, 2, 4, 8};
    for (int v = 0; v < 4; ++v) EXPECT_EQ(m.vertex(v).halfEdge, vertexHalfEdge[v]) << v;
    EXPECT_EQ(m.face(1).halfEdge, 6);

    std::vector<int> corners;
    m.faceVertices(1, corners);
    // Starts at half-edge 6 with head 1, then follows next to 3 with head 0 and 8 with head 3.
    EXPECT_EQ(corners, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(m.edgeFaces(2), std::make_pair(0, 1));

    // The mesh is open: the walk around vertex 0 leaves through the border half-edge 9,
    // which belongs to no face, and ends there.
    std::vector<int> around;
    EXPECT_EQ(m.halfEdgesAroundVertex(0, around), 3);
    // Each step takes the twin of next: from 0, next is 2 and its twin 3; from 3, next is 8 and
    // its twin 9; 9 has no next, so the walk stops.
    EXPECT_EQ(around, (std::vector<int>{0, 3, 9}));
    std::vector<int> faces;
    m.facesAroundVertex(0, faces);
    // The border shows up as -1 in the result, so on an open mesh a caller has to check the
    // entries before using them as face indices.
    EXPECT_EQ(faces, (std::vector<int>{0, 1, -1}));

    const Vector3 centroid = m.faceCentroid(1);
    EXPECT_NEAR(centroid.x, 2.0 / 3, 1e-15);
    EXPECT_NEAR(centroid.y, -1.0 / 3, 1e-15);
}

TEST(Polyhedron, WalksStopAtTheLimitOnHugeFaces) {
    // Two 1500-gons glued along their rims: closed, but with faces longer than any walk may go.
    const int n = 1500;
    std::vector<Vector3> points;
    std::vector<int> faces = {n};
    for (int i = 0; i < n; ++i) {
        // The largest angle is 1499 * 0.004, just under 6 radians and so less than a full turn,
        // which keeps the points distinct.
        points.push_back({std::cos(i * 0.004), std::sin(i * 0.004), 0});
        faces.push_back(i);
    }
    faces.push_back(n);
    // The second face lists the rim backwards, so it runs each edge against the first face and
    // takes over the waiting twins. That is why there are n edges and not 2n.
    for (int i = n - 1; i >= 0; --i) faces.push_back(i);
    const Polyhedron m(points, faces);
    ASSERT_EQ(m.faceCount(), 2);
    EXPECT_EQ(m.edgeCount(), n);
    std::vector<int> cycle;
    // The walk gives up at the limit and returns the number of entries collected, so a caller gets
    // a cut-off face and not an endless loop.
    EXPECT_EQ(m.faceHalfEdges(0, cycle), Polyhedron::walkLimit);
    std::vector<int> corners;
    EXPECT_EQ(m.faceVertices(1, corners), Polyhedron::walkLimit);
    EXPECT_EQ(corners[0], n - 1);
    std::vector<int> around;
    // The limit counts steps of one walk, not the size of the mesh: a rim vertex has only two
    // edges, so this walk closes normally.
    EXPECT_EQ(m.halfEdgesAroundVertex(7, around), 2);
}

TEST(Polyhedron, MalformedFaceListsBuildOnlyTheWellFormedFaces) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case { const char* name; std::vector<int> list; int faces; };
    // A bad index costs only its own face, because the count still tells where the next one
    // starts: {3, 0, 1, 7} is skipped and {3, 0, 1, 2} is built. A zero count ends the reading,
    // otherwise the triangle after it would be built and the last case would give 1. A count that
    // runs past the end drops that face and keeps those before it.
    const Case cases[] = {
        {"count past the end", {3, 0, 1, 2, 3, 2, 1}, 1},
        {"vertex index out of range", {3, 0, 1, 7, 3, 0, 1, 2}, 1},
        {"negative vertex index", {3, 0, -1, 2}, 0},
        {"zero count", {0, 3, 0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Polyhedron m(points, c.list);
        EXPECT_EQ(m.faceCount(), c.faces);
        // Whatever was rejected, the half-edges that do exist must point at one of the three
        // vertices, so that later walks can use head as an index.
        for (int h = 0; h < m.halfEdgeCount(); ++h) {
            EXPECT_GE(m.halfEdge(h).head, 0);
            EXPECT_LT(m.halfEdge(h).head, 3);
        }
    }
}

TEST(Polyhedron, CubeFaceCentroidsAreTheFaceCentres) {
    std::unique_ptr<Polyhedron> m(makeCube());
    // The order is the one in which the cube's faces are listed. Its corners have coordinates of 1
    // and -1, so each centre has a single non-zero coordinate.
    const Vector3 expected[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const Vector3 c = m->faceCentroid(f);
        EXPECT_DOUBLE_EQ(c.x, expected[f].x);
        EXPECT_DOUBLE_EQ(c.y, expected[f].y);
        EXPECT_DOUBLE_EQ(c.z, expected[f].z);
    }
}

// The centroid must be worked out from the current positions, since a value stored when the mesh
// was built would miss the move. The links between half-edges do not depend on positions, so face
// 1 keeps its corners.
TEST(Polyhedron, SetVertexPositionMovesOnlyThatVertex) {
    std::unique_ptr<Polyhedron> m(makeTetrahedron());
    m->setVertexPosition(3, {-2, 2, 2});
    EXPECT_DOUBLE_EQ(m->vertexPosition(3).x, -2);
    EXPECT_DOUBLE_EQ(m->vertexPosition(0).x, -1);
    // Face 1 = (1, 0, 3): centroid of (1,1,-1), (-1,-1,-1), (-2,2,2).
    const Vector3 c = m->faceCentroid(1);
    EXPECT_DOUBLE_EQ(c.x, -2.0 / 3);
    EXPECT_DOUBLE_EQ(c.y, 2.0 / 3);
    EXPECT_DOUBLE_EQ(c.z, 0);
}

}  // namespace
