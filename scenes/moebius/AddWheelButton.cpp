/*
 * Activation goes straight to the strip, which drops its oldest wheel when its list is full.
 */
#include "scenes/moebius/AddWheelButton.h"

#include "gl/GlFace.h"

#include "scenes/moebius/MoebiusStrip.h"

void AddWheelButton::activate() { strip.addWheel(); }

void AddWheelButton::drawGlyph() {
    glRectd(-4, -1, 4, 1);
    glRectd(-1, -4, 1, 4);
}
