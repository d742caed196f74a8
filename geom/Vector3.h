// Vector3: points, directions and normals in model space, plus the in-plane rotation.
//
// NOTE: conventions for all geometry of the system: angles in radians unless a
// name says degrees, right-handed coordinates, every computation in double.
#pragma once

#include <cmath>

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }

    /// Dot product.
    constexpr double dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
    /// Right-handed cross product.
    constexpr Vector3 cross(const Vector3& b) const {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    /// Euclidean length.
    double length() const { return std::sqrt(dot(*this)); }
    /// This vector scaled by 1 / length (NaN components for the zero vector).
    Vector3 normalized() const { return *this * (1.0 / length()); }
    /// Pointer to x, y, z in order, for glVertex3dv and glNormal3dv.
    const double* data() const { return &x; }
};

constexpr Vector3 operator*(double s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }

/// Turns the part of p in the plane of the orthonormal pair (u, w) by the angle
/// whose cosine is c and sine is s, from u towards w; the rest of p is kept.
inline Vector3 rotateInPlane(const Vector3& p, const Vector3& u, const Vector3& w, double c, double s) {
    const double m = p.dot(u);
    const double l = p.dot(w);
    return p + (m * (c - 1) - l * s) * u + (l * (c - 1) + m * s) * w;
}
