/*
 * Empties the strip's wheel list when activated.
 */
#include "scenes/moebius/RemoveAllWheelsButton.h"

#include "gl/GlFace.h"

#include "scenes/moebius/MoebiusStrip.h"

void RemoveAllWheelsButton::activate() { strip.removeAllWheels(); }

void RemoveAllWheelsButton::drawGlyph() {
    // Turns the plus below into a cross; glPopMatrix in WheelButton::draw undoes the turn.
    glRotated(45, 0, 0, 1);
    glRectd(-5, -1, 5, 1);
    glRectd(-1, -5, 1, 5);
}
