// BSplineCurve: a clamped uniform B-spline over (x, y, radius) control points.
// The Klein bottle's spine uses the third coordinate as the tube radius, so one
// curve carries both the path and the thickness.
#pragma once

#include <vector>

#include "geom/Vector3.h"

/// A curve point with its unit tangent.
struct CurvePoint {
    Vector3 point;
    Vector3 tangent;
};

class BSplineCurve {
public:
    /// n control points at the origin, clamped uniform knots for the degree.
    /// NOTE: the degree is kept within 1 ... n - 1 and 1 ... maxDegree.
    BSplineCurve(int n, int degree);

    /// Sets control point i (ignored outside 0 ... n - 1).
    void setControlPoint(int i, const Vector3& p);
    /// Sets control point i from its coordinates.
    void setControlPoint(int i, double x, double y, double z) { setControlPoint(i, Vector3(x, y, z)); }
    /// Control point i (the origin outside 0 ... n - 1).
    Vector3 controlPoint(int i) const;

    /// The curve at u, clamped to [0, 1] (NaN counts as 0).
    Vector3 point(double u) const;
    /// The point at u and the unit tangent from a central difference of 0.001,
    /// one-sided near the ends because point() clamps.
    CurvePoint pointAndTangent(double u) const;

    /// Index s of the knot span with knots[s] <= u < knots[s + 1]; n - 1 at u >= 1.
    int span(double u) const;
    /// The degree + 1 basis functions that are non-zero at u in span s, lowest index first.
    void basis(int s, double u, double* out) const;

    int controlCount() const { return n_; }
    int knotCount() const { return static_cast<int>(knots_.size()); }
    int degree() const { return degree_; }
    const std::vector<double>& knots() const { return knots_; }

    /// Largest degree the evaluation's scratch arrays hold.
    static constexpr int maxDegree = 7;

private:
    std::vector<Vector3> controlPoints_;
    std::vector<double> knots_;
    int n_;
    int degree_;
};
