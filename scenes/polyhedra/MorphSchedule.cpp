/*
 * Maps t to corner positions, bulge and colour, all through clampRamp, which stretches a quarter
 * of the range to 0..1 and holds the ends.
 */
#include "scenes/polyhedra/MorphSchedule.h"

double clampRamp(double x) {
    if (x > 0 && x < 1) return x;
    return x >= 1 ? 1 : 0;
}

Vector3 morphCornerPosition(const MorphGeometry& geometry, int k, double t) {
    const Vector3& sphere = geometry.spherePoints[k];
    // Both branches give the sphere point at 0.5, so the switch causes no jump; at t = 0.125 the
    // corner is halfway from solid to sphere.
    if (t < 0.5) {
        const double c = clampRamp(4 * t);
        return (1 - c) * geometry.flatPoints[k] + c * sphere;
    }
    const double d = clampRamp(4 * (t - 0.75));
    return (1 - d) * sphere + d * geometry.dualPoints[k];
}

// Rises over the first quarter and falls over the last: 0.4 at t = 0.1, 1 at 0.5, 0.4 again at
// 0.9.
double morphSphericity(double t) { return clampRamp(4 * t) - clampRamp(4 * (t - 0.75)); }

static MorphColour paletteColour(int index) {
    if (index < 0 || index >= dualPaletteSize) return {1, 1, 1};
    const float* c = dualPalette[index];
    return {c[0], c[1], c[2]};
}

MorphColour morphTriangleColour(double t, int faceColour, int vertexColour) {
    if (t < 0.5) {
        // Solid colours, fading to white between 0.25 and 0.5.
        const double q = clampRamp(4 * (t - 0.25));
        const MorphColour p = paletteColour(faceColour);
        return {q + (1 - q) * p.r, q + (1 - q) * p.g, q + (1 - q) * p.b};
    }
    // White, turning into the dual's colours between 0.5 and 0.75.
    const double q = clampRamp(4 * (t - 0.5));
    const MorphColour d = paletteColour(vertexColour);
    return {(1 - q) + q * d.r, (1 - q) + q * d.g, (1 - q) + q * d.b};
}
