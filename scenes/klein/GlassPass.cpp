/*
 * Sets materials and a light for drawing glass; the functions only change GL state, which stays in
 * force after they return.
 */
#include "scenes/klein/GlassPass.h"

#include "gl/GlFace.h"

#include "geom/GlHelpers.h"

void glassMaterial() {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.15, 0.7, 0.1, 0.3);
}

void highlightMaterial() {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50);
    // With no ambient or diffuse colour, the lights contribute only their specular part, so adding
    // this pass brightens just the highlights.
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0, 0, 0, 1);
}

void lightGlassFromViewer(double specular) {
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT4);
    glPushMatrix();
    glLoadIdentity();
    setLight(GL_LIGHT4, GL_POSITION, 0, 0, 10);
    glPopMatrix();
    setLight(GL_LIGHT4, GL_AMBIENT, 0.3, 0.3, 0.3);
    setLight(GL_LIGHT4, GL_DIFFUSE, 0.8, 0.8, 0.8);
    setLight(GL_LIGHT4, GL_SPECULAR, specular, specular, specular);
}
