// The three base solids of the dual pairs, with the colourings of their faces
// and of their duals' faces.
//
// NOTE: vertex order, face order and the order of vertices within each face are
// fixed: the colour tables and the edge numbering depend on them. Coordinates are
// not normalised; the morph geometry scales every vertex to distance 2.
#pragma once

#include "scenes/polyhedra/Polyhedron.h"

/// Which base solid: 1 tetrahedron, 2 cube, 3 icosahedron.
using SolidKind = int;
constexpr SolidKind tetrahedronKind = 1;
constexpr SolidKind cubeKind = 2;
constexpr SolidKind icosahedronKind = 3;

/// A new tetrahedron, faces counter-clockwise seen from outside; the caller owns it.
Polyhedron* makeTetrahedron();
/// A new cube with vertex i at (+-1, +-1, +-1) by the bits of i, faces counter-clockwise
/// seen from outside; the caller owns it.
Polyhedron* makeCube();
/// A new icosahedron, faces clockwise seen from outside; the caller owns it.
Polyhedron* makeIcosahedron();
/// The base solid of a kind, or null for a kind that does not exist; the caller owns it.
Polyhedron* makeSolid(SolidKind kind);

/// Palette index per tetrahedron face: one colour each.
extern const int tetrahedronFaceColours[4];
/// Palette index per tetrahedron vertex, that is per face of the dual tetrahedron.
extern const int tetrahedronVertexColours[4];
/// Palette index per cube face: opposite faces alike.
extern const int cubeFaceColours[6];
/// Palette index per cube vertex: the octahedron's faces in a checkerboard.
extern const int cubeVertexColours[8];
/// Palette index per icosahedron face: five colours, no two faces of one colour share a vertex.
extern const int icosahedronFaceColours[20];
/// Palette index per icosahedron vertex: the dodecahedron's opposite faces alike.
extern const int icosahedronVertexColours[12];

/// Number of colours in dualPalette.
constexpr int dualPaletteSize = 6;
/// The RGB colours the colour tables refer to.
extern const float dualPalette[dualPaletteSize][3];
