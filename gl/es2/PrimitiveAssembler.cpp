/*
 * Turns a GL primitive of any mode into a list of separate triangles or line segments, given as
 * vertex indices. One function computes how many indices a mode and count yield, and a shared
 * template writes them, either as ints into vectors or as 16-bit values into the caller's buffer.
 * The two must agree exactly, because the first sizes the storage that the second fills without a
 * bounds check. Quad strips can also be written as a single triangle strip.
 */
#include "gl/es2/PrimitiveAssembler.h"

#include "gl/es2/FaceApi.h"

// The modes run from GL_POINTS, 0, to GL_POLYGON, 9. Points pass this test but yield no indices
// below.
bool isPrimitiveMode(unsigned mode) { return mode <= GL_POLYGON; }

namespace {

// The triangles' or segments' indices, each plus `first`, into `out`: the batch's 16-bit
// indices, or a primitive's own (ints) where a wide line is cut into quads.
template <typename Index>
void writeIndices(unsigned mode, int count, unsigned first, Index* out) {
    // Captures out by reference, so each call moves the shared write position on.
    auto tri = [&out, first](int a, int b, int c) {
        out[0] = static_cast<Index>(first + a);
        out[1] = static_cast<Index>(first + b);
        out[2] = static_cast<Index>(first + c);
        out += 3;
    };
    auto seg = [&out, first](int a, int b) {
        out[0] = static_cast<Index>(first + a);
        out[1] = static_cast<Index>(first + b);
        out += 2;
    };
    switch (mode) {
        case GL_LINES:
            for (int i = 0; i + 1 < count; i += 2) seg(i, i + 1);
            break;
        case GL_LINE_STRIP:
            for (int i = 0; i + 1 < count; ++i) seg(i, i + 1);
            break;
        case GL_LINE_LOOP:
            for (int i = 0; i + 1 < count; ++i) seg(i, i + 1);
            // Two vertices give one segment, not the same one there and back.
            if (count > 2) seg(count - 1, 0);
            break;
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < count; i += 3) tri(i, i + 1, i + 2);
            break;
        case GL_TRIANGLE_STRIP:
            for (int i = 0; i + 2 < count; ++i) {
                // Odd triangles swap their first two vertices to keep the winding: four vertices
                // give 0 1 2, then 2 1 3.
                if (i % 2 == 0) tri(i, i + 1, i + 2);
                else tri(i + 1, i, i + 2);
            }
            break;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            for (int i = 2; i < count; ++i) tri(0, i - 1, i);
            break;
        case GL_QUADS:
            for (int i = 0; i + 3 < count; i += 4) {
                tri(i, i + 1, i + 2);
                tri(i, i + 2, i + 3);
            }
            break;
        case GL_QUAD_STRIP:
            // Quad k is v2k, v2k+1, v2k+3, v2k+2, cut along v2k - v2k+3.
            for (int i = 0; i + 3 < count; i += 2) {
                tri(i, i + 1, i + 3);
                tri(i, i + 3, i + 2);
            }
            break;
        default: break;
    }
}

}  // namespace

AssembledPrimitive assemblePrimitive(unsigned mode, int count) {
    AssembledPrimitive out;
    assemblePrimitive(mode, count, &out);
    return out;
}

void assemblePrimitive(unsigned mode, int count, AssembledPrimitive* out) {
    bool lines = false;
    const int n = primitiveIndexCount(mode, count, &lines);
    // Both lists are emptied, so a reused object keeps nothing from its previous primitive.
    out->triangles.clear();
    out->lines.clear();
    std::vector<int>& to = lines ? out->lines : out->triangles;
    to.resize(static_cast<std::size_t>(n));
    writeIndices(mode, count, 0, to.data());
}

int primitiveIndexCount(unsigned mode, int count, bool* lines) {
    *lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    // The line flag is already set by now, even for a negative count.
    if (count < 0) return 0;
    switch (mode) {
        case GL_LINES: return 2 * (count / 2);
        case GL_LINE_STRIP: return count >= 2 ? 2 * (count - 1) : 0;
        case GL_LINE_LOOP: return count >= 2 ? 2 * (count - 1) + (count > 2 ? 2 : 0) : 0;
        case GL_TRIANGLES: return 3 * (count / 3);
        case GL_TRIANGLE_STRIP:
        case GL_TRIANGLE_FAN:
        case GL_POLYGON: return count >= 3 ? 3 * (count - 2) : 0;
        case GL_QUADS: return 6 * (count / 4);
        // An odd last vertex is dropped: 7 vertices make (7 - 2) / 2 = 2 quads, 12 indices.
        case GL_QUAD_STRIP: return count >= 4 ? 6 * ((count - 2) / 2) : 0;
        default: return 0;
    }
}

// The buffer needs room for primitiveIndexCount values, and first + count - 1 must fit in 16 bits.
void writePrimitiveIndices(unsigned mode, int count, unsigned first, std::uint16_t* out) {
    writeIndices(mode, count, first, out);
}

int quadStripAsTriangleStripCount(int count) { return count >= 4 ? 1 + 2 * (count / 2) : 0; }

// The repeated first index adds an empty triangle, which shifts the strip's parity so that winding
// and diagonals match writeIndices. Four vertices give 1 1 0 3 2, drawn as 0 1 3 and 0 3 2.
void writeQuadStripAsTriangleStrip(int count, unsigned first, std::uint16_t* out) {
    if (count < 4) return;
    *out++ = static_cast<std::uint16_t>(first + 1);
    for (int k = 0; k + 1 < count; k += 2) {
        *out++ = static_cast<std::uint16_t>(first + k + 1);
        *out++ = static_cast<std::uint16_t>(first + k);
    }
}
