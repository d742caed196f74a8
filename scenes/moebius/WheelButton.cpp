/*
 * Draws the base button, then the glyph at position, with the matrix saved so that a glyph may
 * rotate freely.
 */
#include "scenes/moebius/WheelButton.h"

#include "gl/GlFace.h"

void WheelButton::draw() {
    PushButton::draw();
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    glColor3d(0.5, 0.3, 0.1);
    drawGlyph();
    glPopMatrix();
}
