// gluDisk's tessellation as GLU draws it: quad strips from the outer ring inwards,
// and a triangle fan for the centre when the disk has no hole. Pure: no GL.
#pragma once

#include <vector>

struct DiskPrimitive {
    unsigned mode;            // GL_QUAD_STRIP or GL_TRIANGLE_FAN
    std::vector<float> xy;    // x, y of each vertex (z is 0)
};

/// Nothing for arguments GLU refuses (fewer than 2 slices, no loop, radii out of order).
std::vector<DiskPrimitive> diskPrimitives(double inner, double outer, int slices, int loops);
