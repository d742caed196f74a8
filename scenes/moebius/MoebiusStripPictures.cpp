// The six pictures of the strip, assembled from its drawing primitives.
//
// In the comments below a piece "(a1, b1 -> a2, b2; normal; g)" is a
// drawStripBand from the first (across, thickness) offset to the second.
#include "gl/GlFace.h"

#include <cmath>

#include "geom/FrameRequest.h"
#include "geom/GlHelpers.h"
#include "geom/Wheel.h"
#include "scene/Scene.h"
#include "scenes/moebius/MoebiusStrip.h"

namespace {

constexpr GLuint wheelBandList = 2;  // the cached band of the wheel scene

// Normals as (e, f) for e w + f n.
constexpr double minusN[2] = {0, -1};
constexpr double plusN[2] = {0, 1};
constexpr double minusW[2] = {-1, 0};
constexpr double plusW[2] = {1, 0};

void material(double r, double g, double b, double a) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, r, g, b, a);
}
void faceColour() { material(0.2, 0.9, 0.7, 1); }
void edgeColour() { material(0.2, 0.3, 0.8, 1); }
void highlightColour() { material(0.9, 0.9, 0.2, 1); }
void rimColour() { material(0.1, 0.1, 0.2, 1); }
void translucentFaceColour() { material(0.2, 0.9, 0.7, 0.5); }

// The map palette, indexed by colour index + 1: the borders' black first.
constexpr double mapPalette[8][4] = {
    {0, 0, 0, 1},        // borders
    {0.8, 0.8, 0.8, 1},  // 0 grey: uncoloured
    {1, 1, 0, 1},        // 1 yellow
    {0, 1, 0, 1},        // 2 green
    {0, 1, 1, 1},        // 3 cyan
    {0.1, 0.3, 0.1, 1},  // 4 dark green
    {1, 0.5, 0.5, 1},    // 5 pink
    {1, 0, 0, 1},        // 6 red
};

void borderColour() { material(mapPalette[0][0], mapPalette[0][1], mapPalette[0][2], mapPalette[0][3]); }

void mapColour(int index) {
    // An index outside the palette shows as uncoloured rather than read past the table.
    const int row = index >= 0 && index <= 6 ? index + 1 : 1;
    material(mapPalette[row][0], mapPalette[row][1], mapPalette[row][2], mapPalette[row][3]);
}

}  // namespace

void MoebiusStrip::drawStrip() {
    glPushMatrix();
    glRotatef(90, 0, 0, 1);
    glRotatef(-90, 0, 1, 0);
    if (mode > 0) {
        bend = 1;
        // The sliding half-bands are shifted by the control itself, not cut open.
        opening = mode == 4 ? 0 : control;
    } else {
        opening = 0;
        bend = control;
    }
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100);

    switch (mode) {
    case 0:
        drawPlainBand(true);
        break;
    case 1:
        drawWheels();
        if (listDirty) {
            glNewList(wheelBandList, GL_COMPILE);
            if (surfaceStyle == 1)
                drawStripedBand();
            else if (surfaceStyle == 2)
                drawTranslucentBand();
            else
                drawPlainBand(true);
            glEndList();
            listDirty = false;
        }
        glCallList(wheelBandList);
        break;
    case 3:
        drawCutInTwo();
        break;
    case 4:
        drawSlidingHalves();
        break;
    case 5:
        drawCutInThree();
        break;
    case 6:
        drawMap();
        break;
    default:
        break;
    }
    glPopMatrix();
}

void MoebiusStrip::drawPlainBand(bool withCaps) const {
    const double h = width / 2, t = thickness / 2;
    faceColour();
    drawStripBand(h, t, -h, t, minusN[0], minusN[1], 0);
    drawStripBand(-h, -t, h, -t, plusN[0], plusN[1], 0);
    edgeColour();
    drawStripBand(h, -t, h, t, minusW[0], minusW[1], 1);
    drawStripBand(-h, t, -h, -t, plusW[0], plusW[1], -1);
    if (withCaps && bend < 1) drawStripEnds(-h, -t, h, t, 0, 1);
}

void MoebiusStrip::drawStripedBand() const {
    const double h = width / 2, t = thickness / 2;
    for (int i = 0; i < 20; ++i) {
        const double x0 = 0.05 * i, x1 = x0 + 0.0375;
        faceColour();
        drawStripBandRange(h, t, -h, t, minusN[0], minusN[1], 0, x0, x1, 10);
        drawStripBandRange(-h, -t, h, -t, plusN[0], plusN[1], 0, x0, x1, 10);
        edgeColour();
        drawStripEnds(-h, -t, h, t, x0, x1);
        drawStripBandRange(h, -t, h, t, minusW[0], minusW[1], 0, x0, x1, 10);
        drawStripBandRange(-h, t, -h, -t, plusW[0], plusW[1], 0, x0, x1, 10);
    }
}

void MoebiusStrip::drawTranslucentBand() const {
    const double h = width / 2, t = thickness / 2;
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Set here too: otherwise the very first frame, drawn before the style
    // row's picture has set it, would blend with the default (one, zero).
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    translucentFaceColour();
    drawStripBand(h, t, -h, t, minusN[0], minusN[1], 0);
    drawStripBand(-h, -t, h, -t, plusN[0], plusN[1], 0);
    drawStripBand(h, -t, h, t, minusW[0], minusW[1], 1);
    drawStripBand(-h, t, -h, -t, plusW[0], plusW[1], -1);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MoebiusStrip::drawCutInTwo() const {
    const double h = width / 2, t = thickness / 2;
    faceColour();
    drawStripBand(h, t, 0, t, minusN[0], minusN[1], 1);
    drawStripBand(0, -t, h, -t, plusN[0], plusN[1], 1);
    drawStripBand(0, t, -h, t, minusN[0], minusN[1], -1);
    drawStripBand(-h, -t, 0, -t, plusN[0], plusN[1], -1);
    edgeColour();
    drawStripBand(h, -t, h, t, minusW[0], minusW[1], 1);
    drawStripBand(-h, t, -h, -t, plusW[0], plusW[1], -1);
    drawStripBand(0, -t, 0, t, minusW[0], minusW[1], 1);  // the walls of the cut
    drawStripBand(0, t, 0, -t, plusW[0], plusW[1], -1);
}

void MoebiusStrip::drawCutInThree() const {
    const double h = width / 2, t = thickness / 2, c = width / 6;
    faceColour();
    drawStripBand(h, t, c, t, minusN[0], minusN[1], 2);
    drawStripBand(-c, t, -h, t, minusN[0], minusN[1], -2);
    drawStripBand(-h, -t, -c, -t, plusN[0], plusN[1], -2);
    drawStripBand(c, -t, h, -t, plusN[0], plusN[1], 2);
    if (middleStyle < 2) {
        if (middleStyle == 1) highlightColour();
        drawStripBand(c, t, -c, t, minusN[0], minusN[1], 0);
        drawStripBand(-c, -t, c, -t, plusN[0], plusN[1], 0);
    }
    edgeColour();
    drawStripBand(h, -t, h, t, minusW[0], minusW[1], 2);
    drawStripBand(-h, t, -h, -t, plusW[0], plusW[1], -2);
    drawStripBand(c, t, c, -t, plusW[0], plusW[1], 2);  // the walls of the outer thirds
    drawStripBand(-c, -t, -c, t, minusW[0], minusW[1], -2);
    if (middleStyle < 2) {
        drawStripBand(c, -t, c, t, minusW[0], minusW[1], 0);  // the walls of the middle third
        drawStripBand(-c, t, -c, -t, plusW[0], plusW[1], 0);
    }
}

void MoebiusStrip::drawSlidingHalves() const {
    const double big = width, t = thickness / 2;
    const double e = big - 0.04;
    const SlideShift shift = slideShift();
    const double s = shift.across, lift = shift.normal;
    // Half-band P spans across 0 ... W and moves by (-s, lift); Q spans -W ... 0 and moves by (s, -lift).
    auto p = [&](double a1, double b1, double a2, double b2, const double* nrm) {
        drawShiftedStripBand(a1, b1, a2, b2, nrm[0], nrm[1], -s, lift);
    };
    auto q = [&](double a1, double b1, double a2, double b2, const double* nrm) {
        drawShiftedStripBand(a1, b1, a2, b2, nrm[0], nrm[1], s, -lift);
    };
    faceColour();
    p(e, t, 0.04, t, minusN);
    p(0.04, -t, e, -t, plusN);
    q(-0.04, t, -e, t, minusN);
    q(-e, -t, -0.04, -t, plusN);
    rimColour();
    p(big, t, e, t, minusN);
    p(e, -t, big, -t, plusN);
    p(0.04, t, 0, t, minusN);
    p(0, -t, 0.04, -t, plusN);
    q(-e, t, -big, t, minusN);
    q(-big, -t, -e, -t, plusN);
    q(0, t, -0.04, t, minusN);
    q(-0.04, -t, 0, -t, plusN);
    edgeColour();
    p(big, -t, big, t, minusW);
    p(0, -t, 0, t, minusW);
    q(-big, t, -big, -t, plusW);
    q(0, t, 0, -t, plusW);
}

void MoebiusStrip::drawMap() const {
    // Across fractions of the two long borders and positions of the cross borders. They come
    // before any pick name, so a pick on a border answers no region, as on the sides.
    borderColour();
    drawMapPatch(47.0 / 150, 53.0 / 150, 0, 1);
    drawMapPatch(97.0 / 150, 103.0 / 150, 0, 1);
    drawMapBorder(0, 47.0 / 150, 497.0 / 1500, 503.0 / 1500);
    drawMapBorder(53.0 / 150, 97.0 / 150, 247.0 / 1500, 253.0 / 1500);
    drawMapBorder(53.0 / 150, 97.0 / 150, 249.0 / 500, 251.0 / 500);
    drawMapBorder(53.0 / 150, 97.0 / 150, 1247.0 / 1500, 1253.0 / 1500);
    drawMapBorder(103.0 / 150, 1, 997.0 / 1500, 1003.0 / 1500);
    drawMapBorder(103.0 / 150, 1, -1.0 / 500, 1.0 / 500);  // across the seam, where the outer lanes join

    struct Patch {
        int region;
        double p, q, x0, x1;
    };
    static const Patch patches[] = {
        {1, 0, 47.0 / 150, 0, 497.0 / 1500},
        {1, 103.0 / 150, 1, 1003.0 / 1500, 1},
        {2, 0, 47.0 / 150, 503.0 / 1500, 499.0 / 500},
        {3, 53.0 / 150, 97.0 / 150, 0, 247.0 / 1500},
        {3, 53.0 / 150, 97.0 / 150, 1253.0 / 1500, 1},
        {4, 53.0 / 150, 97.0 / 150, 253.0 / 1500, 249.0 / 500},
        {5, 53.0 / 150, 97.0 / 150, 251.0 / 500, 1247.0 / 1500},
        {6, 103.0 / 150, 1, 1.0 / 500, 997.0 / 1500},
    };
    for (const Patch& patch : patches) {
        pickName(patch.region);
        mapColour(regionColours[patch.region - 1]);
        drawMapPatch(patch.p, patch.q, patch.x0, patch.x1);
    }

    pickName(0);
    const double h = width / 2, t = thickness / 2;
    edgeColour();
    drawStripBand(h, -t, h, t, minusW[0], minusW[1], 1);
    drawStripBand(-h, t, -h, -t, plusW[0], plusW[1], -1);
}

void MoebiusStrip::drawWheels() {
    if (!wheelStarts.empty()) FrameRequest::raise();  // the wheels keep rolling
    for (double x : wheelPositions(elapsedMs())) {
        const StripFrame fr = stripFrame(x);
        glPushMatrix();
        multiplyFrame(fr.c, fr.w, fr.n);
        glTranslated(0, thickness / 2, 0);
        drawWheel(x * closedLength);
        glPopMatrix();
    }
}
