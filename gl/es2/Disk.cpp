/*
 * Turns a disk's radii and divisions into vertex lists, which gluDisk replays between begin and
 * end. One table of sines and cosines serves every ring, so neighbouring strips share exactly
 * equal points. The fan, if there is one, goes first in the result, then the strips from the rim
 * inwards.
 */
#include "gl/es2/Disk.h"

#include <cmath>

#include "gl/es2/FaceApi.h"

std::vector<DiskPrimitive> diskPrimitives(double inner, double outer, int slices, int loops) {
    std::vector<DiskPrimitive> out;
    if (slices < 2 || loops < 1 || !(outer > 0) || !(inner >= 0) || inner > outer) return out;
    const float innerRadius = static_cast<float>(inner), outerRadius = static_cast<float>(outer);
    std::vector<float> sines(slices + 1), cosines(slices + 1);
    const float pi = 3.14159265358979323846f;
    for (int i = 0; i < slices; ++i) {
        const float angle = 2 * pi * i / slices;
        sines[i] = static_cast<float>(std::sin(angle));
        cosines[i] = static_cast<float>(std::cos(angle));
    }
    // The last column copies the first, since the float sine of 2 pi is not exactly 0 and the seam
    // would not close.
    sines[slices] = sines[0];
    cosines[slices] = cosines[0];
    const float delta = outerRadius - innerRadius;
    int finish = loops;
    std::vector<DiskPrimitive> centre;
    if (innerRadius == 0) {
        // With radius 6 and 3 loops the fan has radius 2 and the strips cover 6 to 4 and 4 to 2.
        finish = loops - 1;
        DiskPrimitive fan{GL_TRIANGLE_FAN, {0, 0}};
        const float r = outerRadius - delta * (static_cast<float>(loops - 1) / loops);
        for (int i = slices; i >= 0; --i) {
            fan.xy.push_back(r * sines[i]);
            fan.xy.push_back(r * cosines[i]);
        }
        centre.push_back(fan);
    }
    out = centre;
    for (int j = 0; j < finish; ++j) {
        const float low = outerRadius - delta * (static_cast<float>(j) / loops);
        const float high = outerRadius - delta * (static_cast<float>(j + 1) / loops);
        DiskPrimitive strip{GL_QUAD_STRIP, {}};
        for (int i = 0; i <= slices; ++i) {
            strip.xy.insert(strip.xy.end(), {low * sines[i], low * cosines[i], high * sines[i], high * cosines[i]});
        }
        out.push_back(strip);
    }
    return out;
}
