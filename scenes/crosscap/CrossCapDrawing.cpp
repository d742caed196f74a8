/*
 * Turns the strips computed by the mesh functions into lit OpenGL quad strips, with one shared
 * sender behind all five routines. Those coloured by hue let the current colour drive the material
 * and switch that off again afterwards, so that later material calls take effect as usual.
 */
#include "scenes/crosscap/CrossCapDrawing.h"

#include "gl/GlFace.h"

#include "geom/GlHelpers.h"
#include "scenes/crosscap/CrossCapMeshes.h"

namespace {

void sendStrips(const std::vector<QuadStrip>& strips, bool coloured) {
    for (const QuadStrip& strip : strips) {
        glBegin(GL_QUAD_STRIP);
        for (const StripVertex& vertex : strip) {
            // With lighting on, this colour shows only while the calling routine has
            // GL_COLOR_MATERIAL enabled.
            if (coloured) hueColor(vertex.hue, 1);
            glNormal3dv(vertex.normal.data());
            glVertex3dv(vertex.point.data());
        }
        glEnd();
    }
}

void setShinyWhiteSpecular() {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
}

}  // namespace

void drawCrossCapSurface(double m, bool striped) {
    setShinyWhiteSpecular();
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.1, 0.7, 0.3, 0.8);
    sendStrips(crossCapSurfaceStrips(m, striped), false);
}

void drawCrossCapRim(double m, bool rainbow) {
    setShinyWhiteSpecular();
    if (rainbow) {
        // Chosen before the enable, since enabling copies the current colour at once into the
        // properties tracked at that moment.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    } else {
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.5, 0.5, 0.2, 1);
    }
    sendStrips(crossCapRimStrips(m), rainbow);
    if (rainbow) glDisable(GL_COLOR_MATERIAL);
}

void drawCrossSection(double m, double vs) {
    setShinyWhiteSpecular();
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // One hue serves the whole tube: vs = 0.5 gives 0.25, which is also the rim's hue at v = 0.5,
    // as the rim's hue is v / 2.
    hueColor(crossSectionHue(vs), 1);
    sendStrips(crossSectionStrips(m, vs), false);
    glDisable(GL_COLOR_MATERIAL);
}

void drawBand(double edge, bool striped) { sendStrips(bandStrips(edge, striped), false); }

void drawBandEdge(double edge) { sendStrips(bandEdgeStrips(edge), false); }
