// MorphTriangleGrid: the tessellation of one subdivision triangle, flat,
// spherical or in between, as positions and outward normals of its grid points.
//
// NOTE: grid point (i, j), 0 <= j <= i <= n - 1, is A + i (B - A)/(n - 1) + j (C - B)/(n - 1)
// before bulging: row 0 is A alone, (i, 0) runs from A to B, (n - 1, j) from B to C and
// (i, i) from A to C. Corners are expected counter-clockwise seen from outside.
#pragma once

#include <vector>

#include "geom/Vector3.h"

struct MorphTriangleGrid {
    /// Points per side, at least 2.
    int n = 2;
    /// n(n + 1)/2 positions, indexed by index(i, j).
    std::vector<Vector3> positions;
    /// n(n + 1)/2 unit normals pointing away from the origin, indexed by index(i, j).
    std::vector<Vector3> normals;

    /// The array index of grid point (i, j).
    static int index(int i, int j) { return i * (i + 1) / 2 + j; }
    /// Position of grid point (i, j).
    const Vector3& position(int i, int j) const { return positions[index(i, j)]; }
    /// Normal of grid point (i, j).
    const Vector3& normal(int i, int j) const { return normals[index(i, j)]; }
};

/// The grid of the triangle (A, B, C) with n points per side, pushed towards the sphere
/// of radius 2 by the sphericity s (0 flat, 1 on the sphere). An n below 2 is taken as 2.
MorphTriangleGrid morphTriangleGrid(const Vector3& A, const Vector3& B, const Vector3& C, double s, int n);
