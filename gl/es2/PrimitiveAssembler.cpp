#include "gl/es2/PrimitiveAssembler.h"

#include "gl/es2/FaceApi.h"

bool isPrimitiveMode(unsigned mode) { return mode <= GL_POLYGON; }

AssembledPrimitive assemblePrimitive(unsigned mode, int count) {
    AssembledPrimitive out;
    auto tri = [&out](int a, int b, int c) { out.triangles.insert(out.triangles.end(), {a, b, c}); };
    auto seg = [&out](int a, int b) { out.lines.insert(out.lines.end(), {a, b}); };
    switch (mode) {
        case GL_LINES:
            for (int i = 0; i + 1 < count; i += 2) seg(i, i + 1);
            break;
        case GL_LINE_STRIP:
            for (int i = 0; i + 1 < count; ++i) seg(i, i + 1);
            break;
        case GL_LINE_LOOP:
            for (int i = 0; i + 1 < count; ++i) seg(i, i + 1);
            if (count > 2) seg(count - 1, 0);
            break;
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < count; i += 3) tri(i, i + 1, i + 2);
            break;
        case GL_TRIANGLE_STRIP:
            for (int i = 0; i + 2 < count; ++i) {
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
    return out;
}
