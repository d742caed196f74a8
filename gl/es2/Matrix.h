// 4 x 4 float matrices, column-major as GL keeps them, with the operations of
// GL 1.1's matrix calls in the float arithmetic Mesa uses for them, so that a
// vertex lands on the same pixel through either back end. Pure: no GL.
#pragma once

struct Matrix {
    float m[16];

    static Matrix identity();
    /// this * b (b applied first), each element summed left to right as Mesa does.
    Matrix times(const Matrix& b) const;
    void translate(float x, float y, float z);
    void scale(float x, float y, float z);
    void rotate(float degrees, float x, float y, float z);
    void ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// The transposed inverse of the upper 3 x 3 (for normals); identity when singular.
    Matrix normalMatrix() const;
    float at(int row, int column) const { return m[column * 4 + row]; }
};

/// gluPerspective's matrix, computed in double as GLU does and handed over in double.
void perspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double out[16]);
