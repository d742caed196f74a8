// The schedule of the duality morph: how the parameter t in [0, 1] moves the
// corners (solid -> sphere by t = 0.25, sphere -> dual from t = 0.75), curves the
// triangle interiors and colours the triangles (solid colours -> white at 0.5 ->
// dual colours). Values of t outside [0, 1] behave like the nearer end.
#pragma once

#include "geom/Vector3.h"
#include "scenes/polyhedra/MorphGeometry.h"

/// An RGB colour with components in [0, 1]; alpha is always 1.
struct MorphColour {
    double r;
    double g;
    double b;
};

/// 0 for x <= 0, x inside (0, 1), 1 for x >= 1; NaN gives 0.
double clampRamp(double x);

/// Where point k of the geometry sits at t.
Vector3 morphCornerPosition(const MorphGeometry& geometry, int k, double t);

/// How far triangle interiors bulge towards the sphere at t: 0 flat, 1 spherical.
double morphSphericity(double t);

/// The colour at t of a triangle whose solid face has palette index faceColour and whose
/// solid vertex has palette index vertexColour. An index outside the palette counts as white.
MorphColour morphTriangleColour(double t, int faceColour, int vertexColour);
