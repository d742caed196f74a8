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
    ListCommand(Op o, double v0, double v1, double v2 = 0, double v3 = 0) : op(o), v{v0, v1, v2, v3} {}
    Op op;
    unsigned a = 0;  // enums, names; MultMatrix: its first value in the list's matrices
    unsigned b = 0;
    double v[4] = {0, 0, 0, 0};
};

// Plain values all (a list recorded anew every frame costs no allocation per command); the
// matrices of MultMatrix lie beside the commands.
struct DisplayList {
    std::vector<ListCommand> commands;
    std::vector<float> matrices;

    void clear() {
        commands.clear();
        matrices.clear();
    }
    void swap(DisplayList& other) {
        commands.swap(other.commands);
        matrices.swap(other.matrices);
    }
};
