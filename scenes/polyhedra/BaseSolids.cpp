/*
 * Builds the three solids from literal vertex and face tables, and defines the colour tables
 * indexed by the same vertex and face numbers. A face list is one flat run of integers: a corner
 * count, then that many vertex indices, face after face. Reordering vertices or faces therefore
 * means reordering the matching colours too.
 */
#include "scenes/polyhedra/BaseSolids.h"

#include <cmath>

Polyhedron* makeTetrahedron() {
    // Four alternate corners of a cube, so every edge is a face diagonal of length 2 sqrt(2).
    const std::vector<Vector3> vertices = {{-1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
    // Face i lies opposite vertex 3, 2, 0, 1.
    const std::vector<int> faces = {3, 0, 1, 2, 3, 1, 0, 3, 3, 2, 1, 3, 3, 0, 2, 3};
    return new Polyhedron(vertices, faces);
}

Polyhedron* makeCube() {
    std::vector<Vector3> vertices;
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i)
        vertices.push_back({(i & 1) ? 1.0 : -1.0, (i & 2) ? 1.0 : -1.0, (i & 4) ? 1.0 : -1.0});
    // Planes z = -1, z = +1, x = -1, y = +1, x = +1, y = -1.
    const std::vector<int> faces = {4, 0, 2, 3, 1, 4, 4, 5, 7, 6, 4, 2, 0, 4, 6,
                                    4, 3, 2, 6, 7, 4, 1, 3, 7, 5, 4, 0, 1, 5, 4};
    return new Polyhedron(vertices, faces);
}

Polyhedron* makeIcosahedron() {
    // About 0.618. This value makes the triangles equilateral: edges 0-1 and 0-4 both come out at
    // 2g, about 1.236.
    static const double g = (std::sqrt(5.0) - 1) / 2;
    const std::vector<Vector3> vertices = {{g, 0, 1},  {-g, 0, 1},  {g, 0, -1},  {-g, 0, -1},
                                           {0, 1, g},  {0, 1, -g},  {0, -1, g},  {0, -1, -g},
                                           {1, g, 0},  {1, -g, 0},  {-1, g, 0},  {-1, -g, 0}};
    // The winding is the reverse of the other two solids'; code that derives outward normals from
    // it must allow for that.
    static const int triangles[20][3] = {
        {0, 1, 4},  {1, 0, 6},  {3, 2, 5},  {2, 3, 7},  {4, 5, 8},  {5, 4, 10}, {7, 6, 9},
        {6, 7, 11}, {8, 9, 0},  {9, 8, 2},  {11, 10, 1}, {10, 11, 3}, {0, 4, 8},  {0, 9, 6},
        {1, 10, 4}, {1, 6, 11}, {2, 8, 5},  {2, 7, 9},  {3, 5, 10}, {3, 11, 7}};
    std::vector<int> faces;
    for (const auto& t : triangles) faces.insert(faces.end(), {3, t[0], t[1], t[2]});
    return new Polyhedron(vertices, faces);
}

Polyhedron* makeSolid(SolidKind kind) {
    switch (kind) {
        case tetrahedronKind: return makeTetrahedron();
        case cubeKind: return makeCube();
        case icosahedronKind: return makeIcosahedron();
        default: return nullptr;
    }
}

// The header's extern declarations give these const tables external linkage; without them they
// would be local to this source.
const int tetrahedronFaceColours[4] = {0, 1, 2, 3};
const int tetrahedronVertexColours[4] = {0, 1, 2, 3};
const int cubeFaceColours[6] = {0, 0, 1, 2, 1, 2};
// The colour is the parity of the set bits of i, so the two ends of a cube edge differ.
const int cubeVertexColours[8] = {0, 1, 1, 0, 1, 0, 0, 1};
const int icosahedronFaceColours[20] = {1, 0, 3, 4, 4, 0, 1, 3, 3, 0, 4, 1, 2, 4, 3, 2, 1, 2, 2, 0};
// In each group of four, the first and last vertices are opposite, as are the middle two, hence
// the mirrored entries.
const int icosahedronVertexColours[12] = {0, 1, 1, 0, 2, 5, 5, 2, 3, 4, 4, 3};

const float dualPalette[dualPaletteSize][3] = {
    {0.8f, 0.5f, 0.1f},  {0.1f, 0.8f, 0.35f}, {0.25f, 0.15f, 0.98f},
    {0.7f, 0.67f, 0.34f}, {0.2f, 0.98f, 0.99f}, {0.9f, 0.07f, 0.89f}};
