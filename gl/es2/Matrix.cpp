/*
 * Builds and composes 4 x 4 matrices whose element (row, column) lies at m[column * 4 + row]. The
 * in-place transforms multiply on the right, so the one called last acts on a vertex first.
 * Rotation and the orthographic projection build a matrix and go through the general product,
 * while translation and scaling touch just the columns they change. The perspective function
 * stands apart: it fills the caller's array and multiplies nothing.
 */
#include "gl/es2/Matrix.h"

#include <cmath>

Matrix Matrix::identity() {
    Matrix r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix Matrix::times(const Matrix& b) const {
    // The product is gathered in a separate matrix, so the operands stay intact while they are
    // read and callers can assign the result back to *this.
    Matrix p{};
    for (int i = 0; i < 4; ++i) {
        const float ai0 = at(i, 0), ai1 = at(i, 1), ai2 = at(i, 2), ai3 = at(i, 3);
        for (int j = 0; j < 4; ++j) {
            float sum = ai0 * b.at(0, j);
            sum += ai1 * b.at(1, j);
            sum += ai2 * b.at(2, j);
            sum += ai3 * b.at(3, j);
            p.m[j * 4 + i] = sum;
        }
    }
    return p;
}

// Changes the last column alone, and each row reads its old last element before replacing it.
// After scale(2, 2, 2) on an identity, translate(3, 0, 0) gives m[12] = 2 * 3 = 6.
void Matrix::translate(float x, float y, float z) {
    for (int i = 0; i < 4; ++i) {
        float sum = m[i] * x;
        sum += m[4 + i] * y;
        sum += m[8 + i] * z;
        sum += m[12 + i];
        m[12 + i] = sum;
    }
}

void Matrix::scale(float x, float y, float z) {
    for (int i = 0; i < 4; ++i) {
        m[i] *= x;
        m[4 + i] *= y;
        m[8 + i] *= z;
    }
}

void Matrix::rotate(float degrees, float x, float y, float z) {
    // The angle in radians is rounded to float before its sine and cosine are taken in float.
    const float radians = static_cast<float>(degrees * M_PI / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    Matrix r = identity();
    auto set = [&r](int row, int column, float v) { r.m[column * 4 + row] = v; };
    bool done = false;
    // About a coordinate axis just the component's sign matters, so no length is taken and the
    // 1.0e-4 limit below does not apply. A zero axis also lands here and leaves r the identity.
    if (x == 0.0f && y == 0.0f) {
        if (z != 0.0f) {
            set(0, 0, c);
            set(1, 1, c);
            set(0, 1, z < 0.0f ? s : -s);
            set(1, 0, z < 0.0f ? -s : s);
        }
        done = true;
    } else if (y == 0.0f && z == 0.0f) {
        set(1, 1, c);
        set(2, 2, c);
        set(1, 2, x < 0.0f ? s : -s);
        set(2, 1, x < 0.0f ? -s : s);
        done = true;
    } else if (x == 0.0f && z == 0.0f) {
        set(0, 0, c);
        set(2, 2, c);
        set(0, 2, y < 0.0f ? -s : s);
        set(2, 0, y < 0.0f ? s : -s);
        done = true;
    }
    if (!done) {
        const float mag = std::sqrt(x * x + y * y + z * z);
        // Returning here leaves the matrix unchanged and keeps a near-zero length out of the
        // divisions.
        if (mag <= 1.0e-4f) return;
        x /= mag;
        y /= mag;
        z /= mag;
        const float xx = x * x, yy = y * y, zz = z * z;
        const float xy = x * y, yz = y * z, zx = z * x;
        const float xs = x * s, ys = y * s, zs = z * s;
        const float oneC = 1.0f - c;
        set(0, 0, (oneC * xx) + c);
        set(0, 1, (oneC * xy) - zs);
        set(0, 2, (oneC * zx) + ys);
        set(1, 0, (oneC * xy) + zs);
        set(1, 1, (oneC * yy) + c);
        set(1, 2, (oneC * yz) - xs);
        set(2, 0, (oneC * zx) - ys);
        set(2, 1, (oneC * yz) + xs);
        set(2, 2, (oneC * zz) + c);
    }
    *this = times(r);
}

// The bounds of each pair must differ, as their difference is the divisor. With left 0 and right
// 640, m[12] is -1 and x = 640 lands on 2 - 1 = 1.
void Matrix::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix o{};
    o.m[0] = 2.0f / (right - left);
    o.m[12] = -(right + left) / (right - left);
    o.m[5] = 2.0f / (top - bottom);
    o.m[13] = -(top + bottom) / (top - bottom);
    o.m[10] = -2.0f / (zFar - zNear);
    o.m[14] = -(zFar + zNear) / (zFar - zNear);
    o.m[15] = 1.0f;
    *this = times(o);
}

Matrix Matrix::normalMatrix() const {
    // The inverse of the upper 3 x 3 by cofactors, transposed.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), k = at(2, 2);
    const float c00 = e * k - f * h, c01 = -(d * k - f * g), c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    Matrix r = identity();
    if (det == 0.0f || !std::isfinite(det)) return r;
    const float inv = 1.0f / det;
    // inverse(i, j) = cofactor(j, i) / det; the normal matrix is its transpose: cofactor(i, j) / det.
    const float cof[3][3] = {{c00, c01, c02},
                             {-(b * k - c * h), a * k - c * g, -(a * h - b * g)},
                             {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    // For scale(2, 1, 1) det is 2 and the diagonal cofactors are 1, 2, 2, giving 0.5, 1, 1.
    // Lengths are not preserved, so normals may need normalizing afterwards.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[j * 4 + i] = cof[i][j] * inv;
    return r;
}

void perspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0 : 0.0;
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    // Degenerate input leaves the caller with the identity written above.
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    out[0] = cotangent / aspect;
    out[5] = cotangent;
    out[10] = -(zFar + zNear) / deltaZ;
    out[11] = -1;
    out[14] = -2 * zNear * zFar / deltaZ;
    // Clears the identity's 1 so that w is -z alone. With zNear 1 and zFar 3, out[10] is -2 and
    // out[14] is -3: z = -3 gives 3 / 3 = 1, the far plane.
    out[15] = 0;
}
