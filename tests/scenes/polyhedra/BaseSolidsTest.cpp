/*
 * Checks the face, vertex and edge numbering of a tetrahedron, cube and icosahedron, and the
 * colour tables indexed by those numbers. The first tests walk one shared list of cases and check
 * what holds for all three solids: table sizes, regularity, winding and lookup by kind. The later
 * ones pin the numbering and colour pattern of a single solid. Vertex colours double as the face
 * colours of the dual solid, so octahedron and dodecahedron patterns are tested on cube and
 * icosahedron vertices. Renumbering a solid means reordering its tables too.
 */
#include "scenes/polyhedra/BaseSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The colour tables are held as bare pointers, which lose the array length, so each one travels
// with its own count. The builder returns a raw pointer that the caller owns; the tests put it
// straight into a unique_ptr.
struct SolidCase {
    const char* name;
    SolidKind kind;
    Polyhedron* (*make)();
    const int* faceColours;
    int faceColourCount;
    const int* vertexColours;
    int vertexColourCount;
    double edgeLength;  // of the tables as given, from the coordinates by hand
    // Winding of the face corners seen from outside the solid. It differs between solids: the
    // icosahedron lists its corners clockwise.
    bool counterClockwise;
};

// About 0.618, which makes the expected icosahedron edge 2 * g, about 1.236.
const double g = (std::sqrt(5.0) - 1) / 2;

const std::vector<SolidCase>& solidCases() {
    static const std::vector<SolidCase> cases = {
        {"tetrahedron", tetrahedronKind, makeTetrahedron, tetrahedronFaceColours,
         static_cast<int>(std::size(tetrahedronFaceColours)), tetrahedronVertexColours,
         static_cast<int>(std::size(tetrahedronVertexColours)), 2 * std::sqrt(2.0), true},
        {"cube", cubeKind, makeCube, cubeFaceColours, static_cast<int>(std::size(cubeFaceColours)), cubeVertexColours,
         static_cast<int>(std::size(cubeVertexColours)), 2, true},
        {"icosahedron", icosahedronKind, makeIcosahedron, icosahedronFaceColours,
         static_cast<int>(std::size(icosahedronFaceColours)), icosahedronVertexColours,
         static_cast<int>(std::size(icosahedronVertexColours)), 2 * g, false},
    };
    return cases;
}

// Keeps the corners in the order the solid gives them, which the winding test relies on.
std::vector<int> cornersOf(const Polyhedron& m, int f) {
    std::vector<int> out;
    m.faceVertices(f, out);
    return out;
}

bool shareAVertex(const std::vector<int>& a, const std::vector<int>& b) {
    for (int v : a)
        if (std::count(b.begin(), b.end(), v)) return true;
    return false;
}

TEST(BaseSolids, ColourTablesHaveOneEntryPerFaceAndVertex) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        EXPECT_EQ(c.faceColourCount, m->faceCount());
        EXPECT_EQ(c.vertexColourCount, m->vertexCount());
        // The bound is the table's own count, not the solid's: a failed EXPECT_EQ above does not
        // stop the test, and a short table must not be read past its end.
        for (int i = 0; i < c.faceColourCount; ++i) {
            EXPECT_GE(c.faceColours[i], 0);
            EXPECT_LT(c.faceColours[i], dualPaletteSize);
        }
        for (int i = 0; i < c.vertexColourCount; ++i) {
            EXPECT_GE(c.vertexColours[i], 0);
            EXPECT_LT(c.vertexColours[i], dualPaletteSize);
        }
    }
}

TEST(BaseSolids, SolidsAreRegularAndOrientedAsListed) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        // Vertex 0 sets the reference, so this asks for equal distances from the origin without
        // fixing the radius. The absolute size is pinned by the edge length below.
        const double radius = m->vertexPosition(0).length();
        for (int v = 0; v < m->vertexCount(); ++v) EXPECT_NEAR(m->vertexPosition(v).length(), radius, 1e-12);
        for (int e = 0; e < m->edgeCount(); ++e) {
            // Each edge takes up two indices here, hence 2 * e rather than e.
            const auto ends = m->edgeEnds(2 * e);
            EXPECT_NEAR((m->vertexPosition(ends.first) - m->vertexPosition(ends.second)).length(), c.edgeLength,
                        1e-12);
        }
        for (int f = 0; f < m->faceCount(); ++f) {
            const auto w = cornersOf(*m, f);
            const Vector3 a = m->vertexPosition(w[0]), b = m->vertexPosition(w[1]), d = m->vertexPosition(w[2]);
            // The cross product is the face normal by the right-hand rule, and the centroid points
            // outwards because the solid surrounds the origin. Corners (-1,-1,1), (1,-1,1),
            // (1,1,1) of a cube give the normal (0,0,4); its dot product with the centroid (0,0,1)
            // is 4, positive, so they run counter-clockwise.
            const double outward = (b - a).cross(d - a).dot(m->faceCentroid(f));
            EXPECT_EQ(outward > 0, c.counterClockwise) << "face " << f;
        }
    }
}

TEST(BaseSolids, MakeSolidBuildsTheKind) {
    for (const SolidCase& c : solidCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> a(makeSolid(c.kind));
        std::unique_ptr<Polyhedron> b(c.make());
        // Fatal on purpose, since the next lines dereference the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->faceCount(), b->faceCount());
        EXPECT_EQ(a->vertexCount(), b->vertexCount());
    }
    // Kinds outside the known ones must yield null rather than some default solid, so callers have
    // to check the result.
    for (SolidKind bad : {0, 4, -1}) EXPECT_EQ(makeSolid(bad), nullptr) << bad;
}

TEST(BaseSolids, CubeVerticesFollowTheBitsOfTheirIndex) {
    std::unique_ptr<Polyhedron> m(makeCube());
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Vector3 p = m->vertexPosition(i);
        // Bit 0 picks the sign of x, bit 1 of y and bit 2 of z. Vertex 5, binary 101, is therefore
        // (1, -1, 1).
        EXPECT_EQ(p.x, (i & 1) ? 1 : -1);
        EXPECT_EQ(p.y, (i & 2) ? 1 : -1);
        EXPECT_EQ(p.z, (i & 4) ? 1 : -1);
    }
}

TEST(BaseSolids, CubeFacesLieInTheirPlanes) {
    std::unique_ptr<Polyhedron> m(makeCube());
    struct Plane { int axis; double value; };
    // Axis 0, 1, 2 stands for x, y, z, and the position in the list is the face number. Opposite
    // faces are 0 and 1, 2 and 4, 3 and 5.
    const Plane planes[] = {{2, -1}, {2, 1}, {0, -1}, {1, 1}, {0, 1}, {1, -1}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        for (int v : cornersOf(*m, f)) {
            const Vector3 p = m->vertexPosition(v);
            const double coords[3] = {p.x, p.y, p.z};
            EXPECT_EQ(coords[planes[f].axis], planes[f].value);
        }
    }
}

TEST(BaseSolids, EdgeZeroOfEachSolid) {
    struct Case { const char* name; Polyhedron* (*make)(); int head, tail; };
    const Case cases[] = {{"tetrahedron", makeTetrahedron, 0, 2}, {"cube", makeCube, 0, 1},
                          {"icosahedron", makeIcosahedron, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Polyhedron> m(c.make());
        EXPECT_EQ(m->edgeEnds(0), std::make_pair(c.head, c.tail));
    }
}

TEST(BaseSolids, TetrahedronFaceIsOppositeItsMissingVertex) {
    std::unique_ptr<Polyhedron> m(makeTetrahedron());
    // Indexed by face: face 0 uses every vertex but 3. The four vertices sum to zero, so a face's
    // centroid is minus a third of the missing vertex; with a squared radius of 3 the dot product
    // below is -3 / 3 = -1.
    const int opposite[] = {3, 2, 0, 1};
    for (int f = 0; f < 4; ++f) {
        const auto w = cornersOf(*m, f);
        EXPECT_EQ(std::count(w.begin(), w.end(), opposite[f]), 0) << f;
        // The face's centre lies straight across the origin from the missing vertex.
        EXPECT_NEAR(m->faceCentroid(f).dot(m->vertexPosition(opposite[f])), -1, 1e-12) << f;
    }
}

TEST(BaseSolids, CubeOppositeFacesShareAColourAndNeighboursDoNot) {
    std::unique_ptr<Polyhedron> m(makeCube());
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            // Centroids are unit vectors along the axes, so the dot product is -1 for opposite
            // faces and 0 for neighbours; -0.5 separates the two.
            const bool opposite = m->faceCentroid(a).dot(m->faceCentroid(b)) < -0.5;
            EXPECT_EQ(cubeFaceColours[a] == cubeFaceColours[b], opposite) << a << " " << b;
        }
    }
}

TEST(BaseSolids, OctahedronFacesFormACheckerboard) {
    std::unique_ptr<Polyhedron> m(makeCube());
    // Neighbouring octahedron faces are the ends of one cube edge.
    for (int e = 0; e < m->edgeCount(); ++e) {
        const auto ends = m->edgeEnds(2 * e);
        EXPECT_NE(cubeVertexColours[ends.first], cubeVertexColours[ends.second]) << e;
    }
    for (int v = 0; v < 8; ++v) {
        const Vector3 p = m->vertexPosition(v);
        // Moving along a cube edge flips one sign and so changes the parity, which is why parity
        // gives a valid two-colouring. Vertex 5 has two positive coordinates and gets 0, vertex 7
        // has three and gets 1.
        const int plusOnes = (p.x > 0) + (p.y > 0) + (p.z > 0);
        EXPECT_EQ(cubeVertexColours[v], plusOnes % 2) << v;
    }
}

TEST(BaseSolids, IcosahedronColoursAreFiveDisjointTetrahedra) {
    std::unique_ptr<Polyhedron> m(makeIcosahedron());
    std::map<int, std::vector<int>> byColour;
    for (int f = 0; f < 20; ++f) byColour[icosahedronFaceColours[f]].push_back(f);
    ASSERT_EQ(byColour.size(), 5u);
    for (const auto& entry : byColour) {
        SCOPED_TRACE(entry.first);
        const std::vector<int>& faces = entry.second;
        // Must stay fatal, because the distance loops below index four faces.
        ASSERT_EQ(faces.size(), 4u);
        for (std::size_t i = 0; i < faces.size(); ++i) {
            for (std::size_t j = i + 1; j < faces.size(); ++j) {
                // Four faces of three corners with none in common use each of the 12 vertices
                // exactly once per colour.
                EXPECT_FALSE(shareAVertex(cornersOf(*m, faces[i]), cornersOf(*m, faces[j])))
                    << faces[i] << " " << faces[j];
            }
        }
        // Four centres of a regular tetrahedron: all six distances equal.
        std::vector<double> distances;
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                distances.push_back((m->faceCentroid(faces[i]) - m->faceCentroid(faces[j])).length());
        for (double d : distances) EXPECT_NEAR(d, distances[0], 1e-12);
    }
}

TEST(BaseSolids, DodecahedronOppositeFacesShareAColour) {
    std::unique_ptr<Polyhedron> m(makeIcosahedron());
    std::map<int, int> uses;
    for (int a = 0; a < 12; ++a) {
        ++uses[icosahedronVertexColours[a]];
        for (int b = a + 1; b < 12; ++b) {
            // Opposite vertices are negatives of each other and cancel in the sum. The 12 vertices
            // form 6 such pairs, hence the 6 colours expected at the end.
            const bool opposite = (m->vertexPosition(a) + m->vertexPosition(b)).length() < 1e-12;
            EXPECT_EQ(icosahedronVertexColours[a] == icosahedronVertexColours[b], opposite) << a << " " << b;
        }
    }
    EXPECT_EQ(uses.size(), 6u);
}

TEST(BaseSolids, TetrahedronColoursAreAllDifferent) {
    // A set drops duplicates, so a size of 4 means four distinct colours.
    EXPECT_EQ(std::set<int>(std::begin(tetrahedronFaceColours), std::end(tetrahedronFaceColours)).size(), 4u);
    EXPECT_EQ(std::set<int>(std::begin(tetrahedronVertexColours), std::end(tetrahedronVertexColours)).size(), 4u);
}

}  // namespace
