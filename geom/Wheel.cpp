/*
 * Draws a rolling wheel from parts built around the local z axis. drawWheel first moves the
 * caller's contact frame to the axle and turns it by the distance rolled, then sets a material
 * before each group of parts. The band, side and spoke functions share wheelSampleAngle, whose
 * last sample closes the circle.
 */
#include "geom/Wheel.h"

#include "gl/GlFace.h"

#include <cmath>

#include "geom/GlHelpers.h"
#include "geom/Vector3.h"

namespace {
constexpr double twoPi = 6.283185307179586;
}  // namespace

// The factors are 1 / wheelRadius and 180 / pi, so a new radius needs a new number here too: a
// distance of 0.3 gives about -57.3 degrees.
double wheelTurnDegrees(double distance) { return -distance * 3.3333333333333335 * 57.29577951308232; }

// With count = 30 there are 29 steps, and sample 29 lands on 2 pi.
double wheelSampleAngle(int i, int count) { return twoPi * i / (count - 1); }

void drawWheelBand(double r, double h, int count) {
    if (count < 2) return;  // one sample has no step to divide 2 pi into
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < count; ++i) {
        const double phi = wheelSampleAngle(i, count);
        const Vector3 p(std::cos(phi), std::sin(phi), 0);
        glNormal3dv(p.data());
        // Each sample adds a pair of points, one on either edge; the strip joins neighbouring
        // pairs into quads.
        glVertex3dv((r * p + Vector3(0, 0, h)).data());
        glVertex3dv((r * p - Vector3(0, 0, h)).data());
    }
    glEnd();
}

void drawWheelSide(int count, double a, double b, double z) {
    if (count < 2) return;
    for (int i = 1; i < count; ++i) {
        const double p0 = wheelSampleAngle(i - 1, count);
        const double p1 = wheelSampleAngle(i, count);
        const double c0 = std::cos(p0), s0 = std::sin(p0);
        const double c1 = std::cos(p1), s1 = std::sin(p1);
        glBegin(GL_POLYGON);
            glNormal3d(0, 0, 1);  // one normal for both sides: lighting is two-sided
            glVertex3d(a * c0, a * s0, z);
            glVertex3d(b * c0, b * s0, z);
            glVertex3d(b * c1, b * s1, z);
            glVertex3d(a * c1, a * s1, z);
        glEnd();
    }
}

void drawWheelSpoke(double l, double b, int count) {
    if (count < 2) return;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < count; ++i) {
        const double phi = wheelSampleAngle(i, count);
        const double c = std::cos(phi), s = std::sin(phi);
        glNormal3d(c, 0, s);
        glVertex3d(b * c, 0, b * s);
        glVertex3d(b * c, l, b * s);
    }
    glEnd();
}

void drawWheel(double distance) {
    glPushMatrix();
    glRotated(90, 0, 1, 0);  // the axle, local z, along the caller's x
    // Lifts the axle by one radius so that the rim touches the contact point. The roll comes after
    // this, or the wheel would swing around that point.
    glTranslated(0, wheelRadius, 0);
    glRotated(wheelTurnDegrees(distance), 0, 0, 1);

    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.5, 0.5, 0.7, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 120);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.5, 0.5, 0.7, 1);
    drawWheelBand(0.3, 0.03, 30);
    drawWheelBand(0.24, 0.03, 30);

    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.5, 0.5, 0.9, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.5, 0.5, 0.9, 1);
    drawWheelSide(30, 0.24, 0.3, 0.03);
    drawWheelSide(30, 0.24, 0.3, -0.03);

    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.8, 0.7, 0.8, 1);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.8, 0.7, 0.8, 1);
    drawWheelSpoke(0.24, 0.02, 15);
    // Each further spoke turns from the wheel's own frame, so the push and pop keep the angles
    // from adding up.
    glPushMatrix();
        glRotatef(120, 0, 0, 1);
        drawWheelSpoke(0.24, 0.02, 15);
    glPopMatrix();
    glPushMatrix();
        glRotatef(240, 0, 0, 1);
        drawWheelSpoke(0.24, 0.02, 15);
    glPopMatrix();

    // Only the matrix is restored; the last material stays set for whatever is drawn next.
    glPopMatrix();
}
