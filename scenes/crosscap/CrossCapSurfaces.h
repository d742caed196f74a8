// The two surfaces of the cross-cap scenes as pure functions of their
// parameters: a Moebius strip that deforms into the cross-cap, and a Moebius
// band spanned between a doubly covered core circle and a plane boundary circle.
//
// NOTE: parameters become angles through 3.141529 and 6.283058, not pi and
// 2 pi. The models' look (and the small gap where v = 1 meets v = 0) follows
// from those two values, so they stay as they are.
#pragma once

#include "geom/Vector3.h"

/// The stand-in for pi when a parameter turns into an angle.
constexpr double crossCapHalfTurn = 3.141529;
/// The stand-in for 2 pi when a parameter turns into an angle.
constexpr double crossCapFullTurn = 6.283058;

/// Point of the morphing surface: u in [0, 1] across the strip, v around
/// (the strip once for v in [0, 1], its boundary once for v in [0, 2]),
/// m from 0 (Moebius strip) to 1 (cross-cap).
Vector3 crossCapPoint(double u, double v, double m);

/// Unit normal of the morphing surface from finite differences of crossCapPoint;
/// never NaN for finite arguments.
Vector3 crossCapNormal(double u, double v, double m);

/// Point of the band: u from the core circle (0) to the boundary circle (1), v in [0, 1] around.
Vector3 bandPoint(double u, double v);

/// Unit normal of the band from finite differences of bandPoint; never NaN for finite arguments.
Vector3 bandNormal(double u, double v);

/// Unit tangent of the curve v -> bandPoint(u, v), by central difference; never NaN for finite arguments.
Vector3 bandTangent(double u, double v);

/// v normalised, or fallback when v has no usable direction (zero, tiny or not finite).
Vector3 unitOr(const Vector3& v, const Vector3& fallback);
