#include "gl/es2/PrimitiveAssembler.h"

#include "gl/es2/FaceApi.h"

bool isPrimitiveMode(unsigned mode) { return mode <= GL_POLYGON; }

AssembledPrimitive assemblePrimitive(unsigned mode, int count) {
    AssembledPrimitive out;
    assemblePrimitive(mode, count, &out);
    return out;
}

void assemblePrimitive(unsigned mode, int count, AssembledPrimitive* out) {
    std::vector<int>& triangles = out->triangles;
    std::vector<int>& lines = out->lines;
    triangles.clear();
    lines.clear();
    auto tri = [&triangles](int a, int b, int c) {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    };
    auto seg = [&lines](int a, int b) {
        lines.push_back(a);
        lines.push_back(b);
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
}
