#include "scenes/polyhedra/MorphTriangleGrid.h"

// Unit vector along v; v itself when it has no direction, so that no NaN can reach a vertex.
static Vector3 unitOrSelf(const Vector3& v) {
    const double l = v.length();
    return l > 0 ? v * (1 / l) : v;
}

MorphTriangleGrid morphTriangleGrid(const Vector3& A, const Vector3& B, const Vector3& C, double s, int n) {
    MorphTriangleGrid grid;
    // One point per side would leave nothing to divide the sides by.
    grid.n = n < 2 ? 2 : n;
    const int count = grid.n * (grid.n + 1) / 2;
    grid.positions.resize(count);
    grid.normals.resize(count);

    const double steps = grid.n - 1;
    const Vector3 u = (B - A) * (1 / steps);
    const Vector3 w = (C - B) * (1 / steps);
    const Vector3 flatNormal = unitOrSelf((B - A).cross(C - A));
    for (int i = 0; i < grid.n; ++i) {
        for (int j = 0; j <= i; ++j) {
            const Vector3 p = A + i * u + j * w;
            const Vector3 radial = unitOrSelf(p);
            const int k = MorphTriangleGrid::index(i, j);
            grid.positions[k] = s * 2 * radial + (1 - s) * p;
            grid.normals[k] = unitOrSelf(s * radial + (1 - s) * flatNormal);
        }
    }
    return grid;
}
