#include "overlay/OverlayScale.h"

#include <cmath>

namespace {
double scale = 1;
}  // namespace

namespace OverlayScale {

double pixelsPerUnit() { return scale; }

void setPixelsPerUnit(double s) { scale = std::isfinite(s) && s > 0 ? s : 1; }

double forLogicalHeight(int height, double units) {
    if (height <= 0 || !(units > 0)) return 1;
    return height / units;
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
