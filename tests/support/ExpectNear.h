// Coordinate-wise comparison of points and directions, for tests of geometry.
#pragma once

#include <gtest/gtest.h>

#include "geom/Vector3.h"

/// Expects each coordinate of a within tolerance of b's; the default allows only rounding.
inline void expectNear(const Vector3& a, const Vector3& b, double tolerance = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
