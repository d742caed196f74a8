#include "scenes/klein/BSplineCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/ExpectNear.h"

namespace {

// Nine points whose coordinates differ, so that any mix-up of indices shows.
BSplineCurve sampleCurve() {
    BSplineCurve curve(9, 3);
    for (int i = 0; i < 9; ++i) curve.setControlPoint(i, i * i * 0.5, std::sin(i), 1 + 0.1 * i);
    return curve;
}

}  // namespace

TEST(BSplineCurve, ClampedUniformKnots) {
    BSplineCurve curve(9, 3);
    ASSERT_EQ(curve.knotCount(), 13);
    const double expected[13] = {0, 0, 0, 0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1, 1, 1, 1};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(curve.knots()[i], expected[i], 1e-15);
    }
}

TEST(BSplineCurve, SpanSearch) {
    BSplineCurve curve(9, 3);
    struct Case {
        double u;
        int span;
    };
    const Case cases[] = {{0, 3},        {0.1, 3},   {1.0 / 6, 4}, {0.2, 4}, {0.5, 6}, {0.49, 5},
                          {5.0 / 6, 8},  {0.9, 8},   {0.999999, 8}, {1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        const int s = curve.span(c.u);
        EXPECT_EQ(s, c.span);
        EXPECT_LE(curve.knots()[s], c.u);
        if (c.u < 1) {
            EXPECT_LT(c.u, curve.knots()[s + 1]);
        }
    }
}

TEST(BSplineCurve, BasisIsAPartitionOfUnityAndNonNegative) {
    BSplineCurve curve(9, 3);
    for (double u = 0; u <= 1.0; u += 0.013) {
        SCOPED_TRACE(u);
        double n[4];
        curve.basis(curve.span(u), u, n);
        double sum = 0;
        for (double v : n) {
            EXPECT_GE(v, -1e-15);
            sum += v;
        }
        EXPECT_NEAR(sum, 1, 1e-12);
    }
}

TEST(BSplineCurve, UniformBasisAtAnInteriorKnot) {
    // At an interior knot with uniform neighbours the cubic basis is 1/6, 4/6, 1/6.
    BSplineCurve curve(9, 3);
    double n[4];
    curve.basis(curve.span(0.5), 0.5, n);
    EXPECT_NEAR(n[0], 1.0 / 6, 1e-14);
    EXPECT_NEAR(n[1], 4.0 / 6, 1e-14);
    EXPECT_NEAR(n[2], 1.0 / 6, 1e-14);
    EXPECT_NEAR(n[3], 0, 1e-14);
}

TEST(BSplineCurve, InterpolatesItsEndsAndClampsOutside) {
    const BSplineCurve curve = sampleCurve();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double u;
        int controlPoint;
    };
    const Case cases[] = {{0, 0}, {-0.5, 0}, {-1e300, 0}, {-inf, 0}, {nan, 0},
                          {1, 8}, {1.0001, 8}, {7, 8},     {inf, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        expectNear(curve.point(c.u), curve.controlPoint(c.controlPoint), 1e-12);
    }
}

TEST(BSplineCurve, ReproducesAStraightLineWithUniformParameter) {
    // Control points spaced as the Greville abscissae of the knots give x(u) = u exactly.
    BSplineCurve curve(9, 3);
    for (int i = 0; i < 9; ++i) {
        const auto& k = curve.knots();
        curve.setControlPoint(i, (k[i + 1] + k[i + 2] + k[i + 3]) / 3, 2, 3);
    }
    for (double u = 0; u <= 1.0; u += 0.05) {
        SCOPED_TRACE(u);
        expectNear(curve.point(u), Vector3(u, 2, 3), 1e-12);
    }
}

TEST(BSplineCurve, ContinuousAcrossKnots) {
    const BSplineCurve curve = sampleCurve();
    for (int i = 4; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const double k = curve.knots()[i];
        expectNear(curve.point(k - 1e-9), curve.point(k), 1e-6);
        // A cubic has no kink at its knots: the difference quotients on each
        // side agree up to the second derivative times the step (a kink would
        // leave a gap the size of the first derivative, here tens).
        const Vector3 before = curve.point(k) - curve.point(k - 1e-5);
        const Vector3 after = curve.point(k + 1e-5) - curve.point(k);
        expectNear(before * 1e5, after * 1e5, 1e-2);
    }
}

TEST(BSplineCurve, TangentIsTheUnitCentralDifference) {
    const BSplineCurve curve = sampleCurve();
    struct Case {
        double u, lower, upper;  // the difference actually taken, after clamping
    };
    const Case cases[] = {{0.3, 0.299, 0.301}, {0, 0, 0.001}, {0.0005, 0, 0.0015}, {1, 0.999, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        const CurvePoint pt = curve.pointAndTangent(c.u);
        expectNear(pt.point, curve.point(c.u), 1e-15);
        EXPECT_NEAR(pt.tangent.length(), 1, 1e-12);
        const Vector3 d = curve.point(c.upper) - curve.point(c.lower);
        expectNear(pt.tangent, d * (1 / d.length()), 1e-9);
    }
}

TEST(BSplineCurve, DegenerateCurveHasNoNaN) {
    BSplineCurve curve(9, 3);  // every control point at the origin
    const CurvePoint pt = curve.pointAndTangent(0.5);
    EXPECT_EQ(pt.tangent.length(), 0);
    EXPECT_FALSE(std::isnan(pt.point.x));
}
