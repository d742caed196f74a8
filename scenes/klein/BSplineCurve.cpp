/*
 * Evaluates a clamped B-spline with evenly spaced interior knots. For a parameter, point finds the
 * knot span, computes the basis functions that are non-zero there and sums the matching control
 * points; pointAndTangent builds on point alone.
 */
#include "scenes/klein/BSplineCurve.h"

#include <algorithm>

BSplineCurve::BSplineCurve(int n, int degree) : n_(std::max(n, 2)), degree_(degree) {
    // n_ is at least 2 by now, so the upper bound never falls below the lower one, as std::clamp
    // requires.
    degree_ = std::clamp(degree_, 1, std::min(n_ - 1, maxDegree));
    controlPoints_.assign(n_, Vector3());
    // With n = 9 and degree 3 there are 13 knots: four zeros, 1/6 to 5/6, then four ones.
    const int m = n_ + degree_ + 1;
    const int interior = n_ - degree_;
    knots_.assign(m, 0.0);
    for (int i = 0; i < m; ++i) {
        if (i <= degree_) knots_[i] = 0;
        else if (i >= n_) knots_[i] = 1;
        else knots_[i] = static_cast<double>(i - degree_) / interior;
    }
}

void BSplineCurve::setControlPoint(int i, const Vector3& p) {
    if (i >= 0 && i < n_) controlPoints_[i] = p;
}

Vector3 BSplineCurve::controlPoint(int i) const {
    return i >= 0 && i < n_ ? controlPoints_[i] : Vector3();
}

int BSplineCurve::span(double u) const {
    // The spans are half-open, so u = 1 lies in none of them; it is given to the last non-empty
    // one. Both end tests must precede the search, which needs u strictly inside.
    if (u >= knots_[n_]) return n_ - 1;
    if (u <= knots_[degree_]) return degree_;
    int low = degree_;
    int high = n_;
    int mid = (low + high) / 2;
    while (u < knots_[mid] || u >= knots_[mid + 1]) {
        if (u < knots_[mid]) high = mid;
        else low = mid;
        mid = (low + high) / 2;
    }
    return mid;
}

// Raises the degree step by step in place, with saved carrying the share that moves on to the next
// function. For degree 1 this gives the two linear weights. out needs room for degree + 1 values.
void BSplineCurve::basis(int s, double u, double* out) const {
    double left[maxDegree + 1];
    double right[maxDegree + 1];
    out[0] = 1;
    for (int j = 1; j <= degree_; ++j) {
        left[j] = u - knots_[s + 1 - j];
        right[j] = knots_[s + j] - u;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            // Clamped knots repeat, but within a non-empty span these sums never vanish.
            const double temp = out[r] / (right[r + 1] + left[j - r]);
            out[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        out[j] = saved;
    }
}

Vector3 BSplineCurve::point(double u) const {
    if (!(u >= 0)) u = 0;  // also NaN
    if (u > 1) u = 1;
    const int s = span(u);
    double n[maxDegree + 1];
    basis(s, u, n);
    Vector3 sum;
    // Only control points s - degree to s influence this span.
    for (int k = 0; k <= degree_; ++k) sum = sum + n[k] * controlPoints_[s - degree_ + k];
    return sum;
}

CurvePoint BSplineCurve::pointAndTangent(double u) const {
    const Vector3 p = point(u);
    const Vector3 d = point(u + 0.001) - point(u - 0.001);
    const double length = d.length();
    // A curve whose control points coincide has no direction; report none rather than NaN.
    const Vector3 t = length > 0 ? d * (1.0 / length) : Vector3();
    return {p, t};
}
