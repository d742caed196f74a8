/*
 * Packs separate numbers into the arrays fixed-function OpenGL takes and mixes hue colours; hueRgb
 * is pure arithmetic, the rest change the current GL state.
 */
#include "geom/GlHelpers.h"

#include <cmath>

void multiplyFrame(const Vector3& origin, const Vector3& u, const Vector3& v) {
    const Vector3 w = u.cross(v);
    // OpenGL reads the array column by column, so each row of four numbers here is one axis, and
    // the last four are the translation.
    const GLdouble m[16] = {u.x, u.y, u.z, 0, v.x, v.y, v.z, 0,
                            w.x, w.y, w.z, 0, origin.x, origin.y, origin.z, 1};
    glMultMatrixd(m);
}

Vector3 hueRgb(double hue, double brightness) {
    const double f = hue >= 0 ? hue - std::floor(hue) : hue + std::ceil(-hue);
    int k = static_cast<int>(std::floor(6 * f)) % 6;
    if (k < 0) k += 6;
    const double t = 6 * f - k;
    static const Vector3 primaries[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Hue 0.25 gives 6 * f = 1.5, so k = 1 and t = 0.5: half green, half blue.
    const Vector3& c0 = primaries[k % 3];
    const Vector3& c1 = primaries[(k + 1) % 3];
    return brightness * ((1 - t) * c0 + t * c1);
}

void hueColor(double hue, double brightness) {
    const Vector3 c = hueRgb(hue, brightness);
    glColor3d(c.x, c.y, c.z);
}

// A GL_POSITION is transformed by the modelview matrix current at this call.
void setLight(GLenum light, GLenum parameter, double x, double y, double z) {
    const GLfloat v[4] = {static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z), 1.0f};
    glLightfv(light, parameter, v);
}

void setMaterial(GLenum face, GLenum parameter, double a, double b, double c, double d) {
    const GLfloat v[4] = {static_cast<GLfloat>(a), static_cast<GLfloat>(b), static_cast<GLfloat>(c),
                          static_cast<GLfloat>(d)};
    glMaterialfv(face, parameter, v);
}
