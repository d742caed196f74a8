#include "scenes/crosscap/CrossCapSurfaces.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps of the finite differences: small against the models' size (about 2),
// large enough that the differences keep most of their digits.
constexpr double crossCapStep = 0.00001;
constexpr double bandStep = 0.0001;

// Below this a length has no direction worth normalising (and its reciprocal
// could overflow).
constexpr double negligibleLength = 1e-150;

Vector3 lerp(const Vector3& a, const Vector3& b, double t) { return a + t * (b - a); }

}  // namespace

Vector3 unitOr(const Vector3& v, const Vector3& fallback) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fallback;
    // Scaled by the largest component first, so that huge vectors do not overflow the length.
    const double largest = std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
    if (!(largest > negligibleLength)) return fallback;
    const Vector3 w = v * (1.0 / largest);
    return w * (1.0 / w.length());
}

Vector3 crossCapPoint(double u, double v, double m) {
    const double phi = crossCapHalfTurn * v;
    const double psi = crossCapFullTurn * v;
    const double c = 0.25 * std::cos(phi);
    const double cosPsi = std::cos(psi);
    const double sinPsi = std::sin(psi);

    // The strip's cross-segment A-B, turning half a revolution per turn
    // around the centre circle C.
    const Vector3 a((2 + c) * cosPsi, (2 + c) * sinPsi, 0.25 * std::sin(phi));
    const Vector3 b((2 - c) * cosPsi, (2 - c) * sinPsi, -0.25 * std::sin(phi));
    const Vector3 centre(2 * cosPsi, 2 * sinPsi, 0);
    // The cross-cap: opposite points D, E of the plane boundary circle, joined
    // through F on the y axis.
    const Vector3 d(2.25 * std::cos(phi), 0, 2.25 * std::sin(phi));
    const Vector3 e = -d;
    const Vector3 f(0, sinPsi - 2, 0);

    const Vector3 s = (1 - m) * a + m * d;
    const Vector3 q = (1 - m) * b + m * e;
    const Vector3 r0 = (1 - m) * centre + m * f;
    const Vector3 r = 3 * (r0 - (s + q) * 0.5);
    const Vector3 chord = q - s;
    // Cubic from S to Q leaving S along R and arriving at Q along -R.
    return s + u * r + u * u * (3 * chord - r) - 2 * u * u * u * chord;
}

Vector3 crossCapNormal(double u, double v, double m) {
    const Vector3 p = crossCapPoint(u, v, m);
    // At u = 1 the forward step would leave the surface; there the cubic's
    // continuation runs back over the strip when m = 0 (its first derivative
    // vanishes), which reversed the normal along that whole edge. Stepping
    // back into the surface keeps the edge's normal on the same side as its
    // neighbours, and agrees with the forward step wherever that one is sound.
    const Vector3 a = u + crossCapStep <= 1 ? crossCapPoint(u + crossCapStep, v, m) - p
                                            : p - crossCapPoint(u - crossCapStep, v, m);
    const Vector3 b = crossCapPoint(u, v + crossCapStep, m) - p;
    return unitOr(-(a.cross(b)), Vector3(0, 0, 1));
}

Vector3 bandPoint(double u, double v) {
    const double theta = crossCapFullTurn * v;
    const double sin2 = std::sin(2 * theta);
    const double cos2 = std::cos(2 * theta);
    const double cos1 = std::cos(theta);
    const double sin1 = std::sin(theta);
    const Vector3 p0(2 * sin2, 0, 2 * cos2);
    const Vector3 p1(2 * sin2, 1.2 * cos1, 1.2 * sin1 + 2 * cos2);
    const Vector3 p2(sin2, 2 * cos1, 0.6 * sin1 - 2);
    const Vector3 p3(0, 1.2 * cos1, 1.2 * sin1 - 2);
    // de Casteljau: stable, and exact at both ends.
    const Vector3 a = lerp(p0, p1, u);
    const Vector3 b = lerp(p1, p2, u);
    const Vector3 c = lerp(p2, p3, u);
    return lerp(lerp(a, b, u), lerp(b, c, u), u);
}

Vector3 bandNormal(double u, double v) {
    const Vector3 p = bandPoint(u, v);
    const Vector3 a = bandPoint(u + bandStep, v) - p;
    const Vector3 b = bandPoint(u, v + bandStep) - p;
    return unitOr(a.cross(b), Vector3(0, 0, 1));
}

Vector3 bandTangent(double u, double v) {
    return unitOr(bandPoint(u, v + bandStep) - bandPoint(u, v - bandStep), Vector3(1, 0, 0));
}
