/*
 * Builds a half-edge mesh from a face list and answers adjacency questions by following its
 * indices. The constructor pairs each directed edge with its opposite, links the half-edges of a
 * face into a cycle through next, and gives a vertex the first half-edge that reaches it. The
 * walks start there and combine next and twin. List-returning methods append to the caller's
 * vector, so the returned length includes what it held before.
 */
#include "scenes/polyhedra/Polyhedron.h"

#include <map>

Polyhedron::Polyhedron(const std::vector<Vector3>& positions, const std::vector<int>& faceList) {
    vertices_.reserve(positions.size());
    for (const Vector3& p : positions) vertices_.push_back({p, -1});
    const int vertexTotal = vertexCount();

    // Directed edge (from, to) -> the half-edge running that way; lexicographic order.
    std::map<std::pair<int, int>, int> directed;

    const std::size_t size = faceList.size();
    std::size_t i = 0;
    while (i < size) {
        const int n = faceList[i];
        // A count that is not positive or runs past the end of the list cannot describe a
        // face; reading on would only produce garbage indices.
        if (n < 1 || static_cast<std::size_t>(n) > size - i - 1) break;
        const int* w = &faceList[i + 1];
        // Advances before the range test, so a rejected face is stepped over and the next count is
        // read from the right place.
        i += static_cast<std::size_t>(n) + 1;
        bool inRange = true;
        for (int j = 0; j < n; ++j) inRange = inRange && w[j] >= 0 && w[j] < vertexTotal;
        if (!inRange) continue;  // its half-edges would point at vertices that do not exist

        const int f = faceCount();
        int prev = w[n - 1];
        int first = -1;
        int last = -1;
        for (int j = 0; j < n; ++j) {
            const int cur = w[j];
            int idx;
            // A hit is normally the backward half created by a neighbour listed earlier. With
            // faces 0 1 2 and 1 0 3, the first creates 0 -> 1 as half-edge 2 and 1 -> 0 as 3, and
            // the second claims 3. This relies on neighbours running their shared edge in opposite
            // directions.
            const auto found = directed.find({prev, cur});
            if (found == directed.end()) {
                idx = halfEdgeCount();
                HalfEdge forward;
                forward.twin = idx + 1;
                forward.head = cur;
                forward.face = f;
                // Keeps face and next at -1 until a face running the other way claims it; on an
                // open border it stays so.
                HalfEdge backward;
                backward.twin = idx;
                backward.head = prev;
                halfEdges_.push_back(forward);
                halfEdges_.push_back(backward);
                directed[{prev, cur}] = idx;
                directed[{cur, prev}] = idx + 1;
            } else {
                idx = found->second;
                halfEdges_[idx].face = f;
            }
            if (j > 0)
                halfEdges_[last].next = idx;
            else
                first = idx;
            last = idx;
            if (vertices_[cur].halfEdge < 0) vertices_[cur].halfEdge = idx;
            prev = cur;
        }
        halfEdges_[last].next = first;
        faces_.push_back({first});
    }
}

std::pair<int, int> Polyhedron::edgeEnds(int h) const {
    const HalfEdge& e = halfEdges_[h];
    return {e.head, halfEdges_[e.twin].head};
}

std::pair<int, int> Polyhedron::edgeFaces(int h) const {
    const HalfEdge& e = halfEdges_[h];
    return {e.face, halfEdges_[e.twin].face};
}

int Polyhedron::halfEdgesAroundVertex(int v, std::vector<int>& out) const {
    const int start = vertices_[v].halfEdge;
    int h = start;
    // On an open mesh a step can reach a half-edge that belongs to no face (next -1);
    // the walk ends there instead of indexing with -1.
    for (int steps = 0; h >= 0 && steps < walkLimit; ++steps) {
        out.push_back(h);
        const int next = halfEdges_[h].next;
        if (next < 0) break;
        // next leaves v inside the same face, and its twin comes back into v from the neighbouring
        // face.
        h = halfEdges_[next].twin;
        if (h == start) break;
    }
    return static_cast<int>(out.size());
}

int Polyhedron::facesAroundVertex(int v, std::vector<int>& out) const {
    std::vector<int> around;
    halfEdgesAroundVertex(v, around);
    for (int h : around) out.push_back(halfEdges_[h].face);
    return static_cast<int>(out.size());
}

int Polyhedron::faceHalfEdges(int f, std::vector<int>& out) const {
    const int start = faces_[f].halfEdge;
    int h = start;
    for (int steps = 0; h >= 0 && steps < walkLimit; ++steps) {
        out.push_back(h);
        h = halfEdges_[h].next;
        if (h == start) break;
    }
    return static_cast<int>(out.size());
}

int Polyhedron::faceVertices(int f, std::vector<int>& out) const {
    std::vector<int> cycle;
    faceHalfEdges(f, cycle);
    // The first half-edge ends at the first listed vertex, so the heads come out in listed order.
    for (int h : cycle) out.push_back(halfEdges_[h].head);
    return static_cast<int>(out.size());
}

Vector3 Polyhedron::faceCentroid(int f) const {
    std::vector<int> corners;
    faceVertices(f, corners);
    Vector3 sum;
    for (int v : corners) sum = sum + vertices_[v].position;
    return corners.empty() ? sum : sum * (1.0 / static_cast<double>(corners.size()));
}
