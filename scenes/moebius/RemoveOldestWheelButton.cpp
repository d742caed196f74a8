/*
 * Activation drops the wheel added first; the glyph is a single bar 8 wide and 2 high.
 */
#include "scenes/moebius/RemoveOldestWheelButton.h"

#include "gl/GlFace.h"

#include "scenes/moebius/MoebiusStrip.h"

void RemoveOldestWheelButton::activate() { strip.removeOldestWheel(); }

void RemoveOldestWheelButton::drawGlyph() {
    glRectd(-4, -1, 4, 1);
}
