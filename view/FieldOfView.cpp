/*
 * Gives the vertical field of view for an aspect ratio: the base angle or, while a switch that
 * starts off is on, one widened on narrow views to keep the reference's width.
 */
#include "view/FieldOfView.h"

#include <algorithm>
#include <cmath>

namespace {
bool fittingOn = false;
constexpr double pi = 3.14159265358979323846;
}  // namespace

namespace FieldOfView {

double fittedVerticalDegrees(double aspect, double baseVertical, double reference) {
    if (!std::isfinite(aspect) || !(aspect > 0) || !std::isfinite(reference) || !(reference > 0)) return baseVertical;
    if (aspect >= reference) return baseVertical;
    // The reference's half-width at unit distance, tan(base / 2) * reference, kept at this aspect.
    const double halfHeight = std::tan(baseVertical * pi / 360) * reference / aspect;
    // With base 60, reference 1.5 and aspect 0.75, halfHeight is 1.155 and the angle 98.2 degrees,
    // unless the maximum is smaller.
    return std::min(2 * std::atan(halfHeight) * 180 / pi, maximumVerticalDegrees);
}

double verticalDegrees(double aspect) { return fittingOn ? fittedVerticalDegrees(aspect) : baseVerticalDegrees; }

void setFitting(bool on) { fittingOn = on; }

bool fitting() { return fittingOn; }

}  // namespace FieldOfView
