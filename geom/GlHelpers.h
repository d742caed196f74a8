// Thin wrappers around fixed-function OpenGL: frame matrices, hue colours,
// lights and materials given as separate numbers.
#pragma once

#include "gl/GlFace.h"

#include "geom/Vector3.h"

/// Multiplies the current matrix by the frame with columns (u, 0), (v, 0),
/// (u x v, 0), (origin, 1). NOTE: nothing is normalised; pass orthonormal u, v.
void multiplyFrame(const Vector3& origin, const Vector3& u, const Vector3& v);

/// The colour of a hue: one unit runs red -> green -> blue -> red twice.
Vector3 hueRgb(double hue, double brightness);

/// Sets the current colour to hueRgb(hue, brightness) with glColor3d.
void hueColor(double hue, double brightness);

/// glLightfv(light, parameter, (x, y, z, 1)); a GL_POSITION is therefore positional.
void setLight(GLenum light, GLenum parameter, double x, double y, double z);

/// glMaterialfv(face, parameter, (a, b, c, d)).
void setMaterial(GLenum face, GLenum parameter, double a, double b, double c, double d);
