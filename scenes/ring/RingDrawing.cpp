/*
 * Streams the ring to OpenGL from geometry computed step by step. drawRing fixes the order and
 * sets a base colour before each group; the face strips and the tube override it when cut and then
 * leave red current, which is why the next group sets its colour again.
 */
#include "scenes/ring/RingDrawing.h"

#include "gl/GlFace.h"

#include "geom/GlHelpers.h"
#include "scenes/ring/RingGeometry.h"

void setRingColour(const RingColour& colour) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour.r, colour.g, colour.b, colour.a);
}

void drawBandStrip(int flags, double p, double b) {
    const int n = bandStepCount(b);
    // Walls keep the current (dark) colour; only cut faces show red ends.
    const bool redEnds = !(flags & RingStripWall) && b > 0;
    bool red = redEnds;
    if (redEnds) setRingColour(ringCutColour);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < n; ++i) {
        // Changes the material only where the red state flips: for n = 100, steps 0 to 2 are red,
        // 3 to 95 have the face colour and 96 to 99 are red again. With n up to 7 every step is
        // red.
        if (redEnds && bandStepIsRed(i, n) != red) {
            red = !red;
            setRingColour(red ? ringCutColour : ringFaceColour);
        }
        const StripStep step = bandStripStep(flags, i, p);
        glNormal3dv(step.normal.data());
        glVertex3dv(step.first.data());
        glVertex3dv(step.second.data());
    }
    glEnd();
}

void drawCutCaps(double p, double b) {
    for (const CapPolygon& cap : cutCapPolygons(p, b)) {
        glBegin(GL_POLYGON);
        glNormal3dv(cap.normal.data());
        for (const Vector3& corner : cap.corners) glVertex3dv(corner.data());
        glEnd();
    }
}

void drawEdgeTube(double p, double e) {
    const int segments = tubeSegmentCount(e);
    const bool redEnds = e > 0;
    bool red = redEnds;
    if (redEnds) setRingColour(ringCutColour);
    for (int f = 0; f < segments; ++f) {
        if (redEnds && tubeSegmentIsRed(f, segments) != red) {
            red = !red;
            setRingColour(red ? ringCutColour : ringTubeColour);
        }
        // Each segment is a separate strip round the tube, so a colour change falls exactly on a
        // segment border.
        glBegin(GL_TRIANGLE_STRIP);
        for (const TubeVertex& v : tubeSegmentStrip(f, p)) {
            glNormal3dv(v.normal.data());
            glVertex3dv(v.position.data());
        }
        glEnd();
    }
}

void drawRing(double p, double b, double e) {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);

    setRingColour(ringWallColour);
    // Without RingStripTau the walls follow the hole edges; the outer edge is where the tube is
    // centred.
    drawBandStrip(RingStripWall | RingStripPlusHalf, p, b);
    drawBandStrip(RingStripWall, p, b);

    setRingColour(ringFaceColour);
    const int faces[] = {RingStripPlusHalf | RingStripTau, RingStripTau, RingStripPlusHalf, 0};
    for (int flags : faces) drawBandStrip(flags, p, b);

    setRingColour(ringTubeColour);
    drawEdgeTube(p, e);

    setRingColour(ringCapColour);
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0, 0, 0, 0);
    // cutCapPolygons would also return caps for an uncut band, so the test has to be made here; at
    // b >= 1 it returns none.
    if (b > 0) drawCutCaps(p, b);
}
