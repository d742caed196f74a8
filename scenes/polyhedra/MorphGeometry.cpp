/*
 * Builds the points and triangles that carry a solid over to its dual. The solid is scaled first,
 * then its vertices, edge midpoints and face centres become the flat points; triangles are cut
 * from those, and dual and sphere points are derived last. One index layout serves all three point
 * lists, so an index means the same corner in each.
 */
#include "scenes/polyhedra/MorphGeometry.h"

MorphGeometry buildMorphGeometry(SolidKind kind) {
    MorphGeometry g;
    std::unique_ptr<Polyhedron> solid(makeSolid(kind));
    if (!solid) return g;
    const int V = solid->vertexCount();
    const int E = solid->edgeCount();
    const int F = solid->faceCount();
    const int N = V + E + F;

    for (int v = 0; v < V; ++v) {
        const Vector3 p = solid->vertexPosition(v);
        solid->setVertexPosition(v, p * (2 / p.length()));
    }

    g.flatPoints.resize(N);
    for (int v = 0; v < V; ++v) g.flatPoints[v] = solid->vertexPosition(v);
    for (int e = 0; e < E; ++e) {
        const auto ends = solid->edgeEnds(2 * e);
        g.flatPoints[V + e] = 0.5 * (solid->vertexPosition(ends.first) + solid->vertexPosition(ends.second));
    }
    for (int f = 0; f < F; ++f) g.flatPoints[V + E + f] = solid->faceCentroid(f);

    // Two triangles per half-edge of each face, oriented from the geometry rather than
    // from the face's listed order, since the icosahedron's faces are listed clockwise.
    std::vector<int> triangles;
    // Each edge has two half-edges with two triangles each, so 4E triangles of four ints: 48
    // triangles and 192 ints for 12 edges.
    triangles.reserve(16 * static_cast<std::size_t>(E));
    g.triangleLabels.reserve(4 * static_cast<std::size_t>(E));
    for (int f = 0; f < F; ++f) {
        std::vector<int> cycle;
        solid->faceHalfEdges(f, cycle);
        for (int h : cycle) {
            const int c = V + E + f;
            // Half-edges 2e and 2e + 1 both halve to e, so the faces on either side share one
            // midpoint.
            const int m = V + h / 2;
            const auto ends = solid->edgeEnds(h);
            const int P = ends.first;
            const int Q = ends.second;
            const Vector3 a = g.flatPoints[m] - g.flatPoints[c];
            const Vector3 b = g.flatPoints[P] - g.flatPoints[Q];
            // Positive: running from Q to P turns counter-clockwise about the centre seen from outside.
            const bool headAhead = a.cross(b).dot(g.flatPoints[m]) > 0;
            const int x1 = headAhead ? Q : P;
            const int x2 = headAhead ? P : Q;
            triangles.insert(triangles.end(), {3, c, x1, m});
            g.triangleLabels.push_back({x1, f});
            triangles.insert(triangles.end(), {3, c, m, x2});
            g.triangleLabels.push_back({x2, f});
        }
    }
    g.subdivision = std::make_unique<Polyhedron>(g.flatPoints, triangles);

    g.dualPoints.resize(N);
    // Dual vertices come first because the two loops below average them. A cube with corners at
    // distance 2 has face centres at about 1.155, which are pushed out to 2.
    for (int f = 0; f < F; ++f) {
        const Vector3& centre = g.flatPoints[V + E + f];
        g.dualPoints[V + E + f] = centre * (2 / centre.length());
    }
    for (int v = 0; v < V; ++v) {
        std::vector<int> around;
        solid->facesAroundVertex(v, around);
        Vector3 sum;
        for (int f : around) sum = sum + g.dualPoints[V + E + f];
        g.dualPoints[v] = around.empty() ? sum : sum * (1.0 / static_cast<double>(around.size()));
    }
    // The dual edge matching edge e joins the dual vertices of its two faces, so both sides need a
    // face.
    for (int e = 0; e < E; ++e) {
        const auto sides = solid->edgeFaces(2 * e);
        g.dualPoints[V + e] = 0.5 * (g.dualPoints[V + E + sides.first] + g.dualPoints[V + E + sides.second]);
    }

    g.spherePoints.resize(N);
    for (int k = 0; k < N; ++k) {
        const Vector3 w = g.flatPoints[k] + g.dualPoints[k];
        g.spherePoints[k] = w * (2 / w.length());
    }
    return g;
}
