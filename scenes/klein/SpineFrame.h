// SpineFrame: one sample along the Klein bottle's spine, the local frame from
// which a ring of the tube is built.
#pragma once

#include "geom/Vector3.h"

struct SpineFrame {
    Vector3 centre;       // C = (x, y, 0), the spine point in the plane
    Vector3 splinePoint;  // S = (x, y, radius), the curve's value
    Vector3 up;           // Z, always (0, 0, 1)
    Vector3 tangent;      // T, unit, in the plane
    Vector3 side;         // B, unit, in the plane, with T = Z x B
    Vector3 slopeVector;  // W, the in-plane part of K = (curve tangent) x B
    double slope = 0;     // nu, the third component of K
    double radius = 0;    // rho
};
