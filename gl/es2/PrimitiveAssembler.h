// How one glBegin/glEnd primitive of GL 1.1 falls into the triangles and line
// segments ES 2 draws: strips, fans, quads and polygons cut the way Mesa cuts
// them. Pure: indices into the primitive's vertices, no GL.
#pragma once

#include <cstdint>
#include <vector>

struct AssembledPrimitive {
    std::vector<int> triangles;  // three indices a triangle
    std::vector<int> lines;      // two indices a segment
};

/// The triangles or segments of `count` vertices given between glBegin(mode) and
/// glEnd; an incomplete tail (as GL ignores it) gives nothing.
AssembledPrimitive assemblePrimitive(unsigned mode, int count);
/// The same into `out`, whose storage is reused from primitive to primitive.
void assemblePrimitive(unsigned mode, int count, AssembledPrimitive* out);

/// The number of indices those triangles or segments take; `lines` says which they are.
int primitiveIndexCount(unsigned mode, int count, bool* lines);
/// Writes them (primitiveIndexCount of them) to `out`, each plus `first`: straight into
/// a batch's 16-bit indices.
void writePrimitiveIndices(unsigned mode, int count, unsigned first, std::uint16_t* out);

/// A quad strip of `count` vertices as a triangle strip, each index plus `first`: v1 twice,
/// then the vertices two by two swapped (v1 v1 v0 v3 v2 v5 v4 ...). Begun at an even place
/// of the strip it is drawn in, it gives Mesa's triangles of the quad strip, vertex for
/// vertex and in order: (v0 v1 v3), (v0 v3 v2), (v2 v3 v5), ... (its first, degenerate,
/// triangle brings the next to an odd place, where GL takes the first two the other way
/// round). Two indices a quad, where triangles take six.
int quadStripAsTriangleStripCount(int count);
void writeQuadStripAsTriangleStrip(int count, unsigned first, std::uint16_t* out);

/// Whether mode is one glBegin accepts.
bool isPrimitiveMode(unsigned mode);
