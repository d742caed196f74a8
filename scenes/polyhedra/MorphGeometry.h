// MorphGeometry: the barycentric subdivision of a base solid, which is also the
// barycentric subdivision of its dual, with every corner placed three ways: on
// the solid, on the sphere of radius 2 and on the dual.
//
// NOTE: points are indexed in three blocks, V solid vertices, then E edge
// midpoints (edge e at V + e), then F face centres (face f at V + E + f). Solid
// vertex v stands for dual face v, solid face f for dual vertex f.
#pragma once

#include <memory>
#include <vector>

#include "geom/Vector3.h"
#include "scenes/polyhedra/BaseSolids.h"
#include "scenes/polyhedra/Polyhedron.h"

/// Which corner and which face of the base solid a subdivision triangle belongs to.
struct TriangleLabel {
    int vertex;  // the solid vertex, that is the dual face
    int face;    // the solid face
};

struct MorphGeometry {
    /// The 4E triangles, each counter-clockwise seen from outside; vertex k is point k.
    std::unique_ptr<Polyhedron> subdivision;
    /// Points on the solid, whose vertices lie at distance 2.
    std::vector<Vector3> flatPoints;
    /// The matching points on the dual, whose vertices lie at distance 2.
    std::vector<Vector3> dualPoints;
    /// The matching points on the sphere of radius 2.
    std::vector<Vector3> spherePoints;
    /// One label per triangle of the subdivision, in face order.
    std::vector<TriangleLabel> triangleLabels;
};

/// The morph geometry of a solid kind; empty (no subdivision) for a kind that does not exist.
MorphGeometry buildMorphGeometry(SolidKind kind);
