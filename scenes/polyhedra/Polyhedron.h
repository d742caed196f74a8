// Polyhedron: a closed, consistently oriented polygon mesh held as half-edges
// with plain int indices (-1 for none).
//
// NOTE: the half-edges of edge e are 2e and 2e + 1 and are each other's twin;
// half-edge 2e runs the way the construction first met the edge. A vertex
// keeps one incoming half-edge (its head is the vertex); a face keeps the
// half-edge from its last listed vertex to its first.
#pragma once

#include <utility>
#include <vector>

#include "geom/Vector3.h"

class Polyhedron {
public:
    struct Vertex {
        Vector3 position;
        int halfEdge = -1;  // one incoming half-edge
    };

    struct HalfEdge {
        int twin = -1;
        int next = -1;  // following half-edge in the same face's cycle
        int head = -1;  // the vertex it points to
        int face = -1;
    };

    struct Face {
        int halfEdge = -1;  // first half-edge of the cycle
    };

    /// Walks around a vertex or a face stop after this many half-edges, even on a broken mesh.
    static constexpr int walkLimit = 1000;

    /// Builds the mesh from positions and a flat face list (count, then that many vertex
    /// indices, per face). NOTE: expects a closed mesh whose faces all share one orientation.
    Polyhedron(const std::vector<Vector3>& positions, const std::vector<int>& faceList);

    //! \name Counts
    /// Number of vertices.
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    /// Number of half-edges, twice the edge count.
    int halfEdgeCount() const { return static_cast<int>(halfEdges_.size()); }
    /// Number of edges.
    int edgeCount() const { return halfEdgeCount() / 2; }
    /// Number of faces.
    int faceCount() const { return static_cast<int>(faces_.size()); }

    //! \name Records
    /// The record of vertex v.
    const Vertex& vertex(int v) const { return vertices_[v]; }
    /// The record of half-edge h.
    const HalfEdge& halfEdge(int h) const { return halfEdges_[h]; }
    /// The record of face f.
    const Face& face(int f) const { return faces_[f]; }

    //! \name Geometry
    /// The position of vertex v.
    Vector3 vertexPosition(int v) const { return vertices_[v].position; }
    /// Moves vertex v; the connectivity never changes.
    void setVertexPosition(int v, const Vector3& p) { vertices_[v].position = p; }
    /// Mean of the positions of face f's vertices.
    Vector3 faceCentroid(int f) const;

    //! \name Adjacency
    /// (head of h, head of its twin), that is (head, tail).
    std::pair<int, int> edgeEnds(int h) const;
    /// (face of h, face of its twin).
    std::pair<int, int> edgeFaces(int h) const;
    /// Appends the incoming half-edges of v, turning around it; returns the list length.
    int halfEdgesAroundVertex(int v, std::vector<int>& out) const;
    /// Appends the faces around v, in the order of halfEdgesAroundVertex; returns the list length.
    int facesAroundVertex(int v, std::vector<int>& out) const;
    /// Appends the half-edges of f in cycle order, first half-edge first; returns the list length.
    int faceHalfEdges(int f, std::vector<int>& out) const;
    /// Appends the vertices of f in cycle order, as listed in the face list; returns the list length.
    int faceVertices(int f, std::vector<int>& out) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<HalfEdge> halfEdges_;
    std::vector<Face> faces_;
};
