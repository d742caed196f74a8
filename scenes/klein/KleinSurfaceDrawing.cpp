// The OpenGL side of KleinSurface: every picture except the label's. The
// geometry comes ready from buildSpine and buildGrid; nothing here computes
// more than the offsets of the edge tubes.
#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "geom/GlHelpers.h"
#include "scenes/klein/GlassPass.h"
#include "scenes/klein/KleinDrawingMath.h"
#include "scenes/klein/KleinSurface.h"

namespace {

constexpr double tubeRadius = 0.04;
constexpr double sixthTurn = 1.0471975511965976;        // pi / 3
constexpr double fiveSixthsTurn = 5.235987755982989;    // 5 pi / 3
constexpr double cutSeparation = 2.65;

void vertex(const KleinSurface& s, int i, int j) {
    glNormal3dv(s.normal(i, j).data());
    glVertex3dv(s.position(i, j).data());
}

// The tube's surface direction at angle alpha around an axis point, from two
// perpendicular directions u and n across it.
Vector3 around(const Vector3& u, const Vector3& n, double c, double s) { return c * u - s * n; }

void tubeVertex(const Vector3& p, const Vector3& d) {
    glNormal3dv(d.data());
    const Vector3 q = p + tubeRadius * d;
    glVertex3dv(q.data());
}

}  // namespace

void KleinSurface::draw() {
    glPushMatrix();
    // Kind 4 is mirrored in x; turned about z instead of x it lies where kind 2
    // does, half a turn round the tube, so the label's columns face the viewer.
    if (kind == 4) glRotated(180, 0, 0, 1);
    else glRotated(180, 1, 0, 0);
    switch (kind) {
        case 0:
        case 1:
            drawSurface();
            drawEdges();
            break;
        case 2:
            buildSpine();
            buildGrid();
            drawSurface();
            break;
        case 4: drawLabelled(); break;
        case 7: drawCutInTwo(); break;
        default: drawSurface(); break;
    }
    glPopMatrix();
}

void KleinSurface::drawSurface() {
    glassMaterial();
    const bool glass = drawMode == 2;
    if (glass) {
        // First pass: translucent green lit from the viewer, every layer showing
        // through every other, recorded for the highlight pass.
        lightGlassFromViewer(1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glNewList(23, GL_COMPILE_AND_EXECUTE);
        setLight(GL_LIGHT4, GL_SPECULAR, 0, 0, 0);
    }
    drawRows(0, rows - 1, drawMode == 1 ? 2 : 1, 0, columns - 1);
    if (glass) {
        // Second pass: the same strips in black with the scene light's highlights, added on top.
        glEndList();
        glDisable(GL_LIGHT4);
        glEnable(GL_LIGHT0);
        highlightMaterial();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glCallList(23);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

void KleinSurface::drawRows(int first, int last, int step, int firstColumn, int lastColumn) {
    if (step < 1) return;
    first = std::max(first, 0);
    last = std::min(last, rows - 1);
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, columns - 1);
    for (int j = first; j < last; j += step) {
        glBegin(GL_QUAD_STRIP);
        for (int i = firstColumn; i <= lastColumn; ++i) {
            vertex(*this, i, j);
            vertex(*this, i, j + 1);
        }
        glEnd();
    }
}

void KleinSurface::drawEdges() {
    static const GLfloat white[4] = {1, 1, 1, 1};
    static const GLfloat black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, black);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT);
    glEnable(GL_COLOR_MATERIAL);
    // The edges along the spine, glued by rolling, run through the same hues
    // the same way; the edges across it, glued by closing the bottle with a
    // reflection, run through them in opposite directions.
    drawColumnTube(0, 0, 0.25);
    drawColumnTube(1, 0, 0.25);
    drawRowTube(0, 0.5, 0.25);
    drawRowTube(1, 0.25, 0.5);
    glDisable(GL_COLOR_MATERIAL);
}

namespace {

// One sample of an edge tube: the point on the edge, the surface normal there
// and the direction across the edge within the surface.
struct EdgeSample {
    Vector3 point;
    Vector3 normal;
    Vector3 across;
};

// Six quad strips around the edge, one per side, each coloured along the edge
// from hue0 to hue1.
template <class SampleAt>
void drawSixSidedTube(int count, double hue0, double hue1, SampleAt sampleAt) {
    double previous = fiveSixthsTurn;
    for (int side = 0; side < 6; ++side) {
        const double theta = side * sixthTurn;
        const double c = std::cos(theta), s = std::sin(theta);
        const double cp = std::cos(previous), sp = std::sin(previous);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < count; ++i) {
            const double v = static_cast<double>(i) / (count - 1);
            hueColor((1 - v) * hue0 + v * hue1, 4);
            const EdgeSample e = sampleAt(i);
            tubeVertex(e.point, around(e.across, e.normal, c, s));
            tubeVertex(e.point, around(e.across, e.normal, cp, sp));
        }
        glEnd();
        previous = theta;
    }
}

}  // namespace

void KleinSurface::drawColumnTube(double where, double hue0, double hue1) {
    const int k = edgeTubeIndex(where, columns);
    drawSixSidedTube(rows, hue0, hue1, [&](int j) {
        const Vector3& n = normal(k, j);
        // Not normalised: GL_NORMALIZE takes care of the normals.
        return EdgeSample{position(k, j), n, n.cross(frames[j].tangent)};
    });
}

void KleinSurface::drawRowTube(double where, double hue0, double hue1) {
    const int k = edgeTubeIndex(where, rows);
    drawSixSidedTube(columns, hue0, hue1, [&](int i) {
        const Vector3& p = position(i, k);
        const Vector3& n = normal(i, k);
        const Vector3 along = i == 0 ? position(1, k) - p : p - position(i - 1, k);
        const Vector3 cross = along.cross(n);
        const double length = cross.length();
        return EdgeSample{p, n, length > 0 ? cross * (1 / length) : Vector3()};
    });
}

void KleinSurface::drawCutInTwo() {
    const CutStage stage = cutInTwoStage(morph);
    const double k = stage.k;
    cut = stage.cut;

    glPushMatrix();
    glTranslated(0, -cutSeparation * k, 0);
    buildGrid();
    drawSurface();
    glPopMatrix();

    if (k > 0) {
        // The other half is the mirror image through z = 0, turning over about
        // the x axis as it moves to the far side of y = 0.
        glPushMatrix();
        glTranslated(0, -cutSeparation * k, 0);
        glTranslated(0, cutSeparation, 0);
        glRotated(180 * k, 1, 0, 0);
        glTranslated(0, -cutSeparation, 0);
        for (std::size_t m = 0; m < positions.size(); ++m) {
            positions[m].z = -positions[m].z;
            normals[m].x = -normals[m].x;
            normals[m].y = -normals[m].y;
        }
        drawSurface();
        glPopMatrix();
    }
    cut = 0;
    buildGrid();
}
