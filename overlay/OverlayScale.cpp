/*
 * Holds one scale for the whole program, kept positive and finite by its setter, so that the
 * conversions can divide by it unchecked.
 */
#include "overlay/OverlayScale.h"

#include <algorithm>
#include <cmath>

namespace {
double scale = 1;
}  // namespace

namespace OverlayScale {

double pixelsPerUnit() { return scale; }

void setPixelsPerUnit(double s) { scale = std::isfinite(s) && s > 0 ? s : 1; }

double forMinimumSpace(int width, int height, double unitsWide, double unitsHigh) {
    // The negated comparisons reject NaN too.
    if (width <= 0 || height <= 0 || !(unitsWide > 0) || !(unitsHigh > 0)) return 1;
    if (!std::isfinite(unitsWide) || !std::isfinite(unitsHigh)) return 1;
    // For 540 x 480 units on 1080 x 1920 pixels this is min(2, 4) = 2.
    return std::min(width / unitsWide, height / unitsHigh);
}

Vector2 toUnits(const Vector2& pixels) {
    if (scale == 1) return pixels;
    return {pixels.x / scale, pixels.y / scale};
}

Vector2 toPixels(const Vector2& units) {
    if (scale == 1) return units;
    return {units.x * scale, units.y * scale};
}

}  // namespace OverlayScale
