// A display list: the calls made between glNewList and glEndList, kept as a
// command buffer and replayed call for call by glCallList, so that whatever a
// list holds (vertices, materials, a light) means what it did when recorded.
#pragma once

#include <vector>

struct ListCommand {
    enum Op : unsigned char {
        Begin, End, Vertex, Normal, Color, TexCoord, Material, Light, LightModel, ColorMaterial,
        Enable, Disable, BlendFunc, DepthMask, LineWidth, PushMatrix, PopMatrix, Translate, Rotate, Scale,
        MultMatrix, CallList
    };
    explicit ListCommand(Op o) : op(o) {}
    Op op;
    unsigned a = 0;  // enums, names
    unsigned b = 0;
    double v[4] = {0, 0, 0, 0};
    std::vector<double> matrix;  // MultMatrix only
};

using DisplayList = std::vector<ListCommand>;
