/*
 * Draws a 14 by 14 icon around the origin for each surface style, in the same green as the band's
 * faces.
 */
#include "scenes/moebius/StripStyleRow.h"

#include "gl/GlFace.h"

void StripStyleRow::drawItem(int i) {
    if (i == 0) {
        glColor3f(0.2f, 0.9f, 0.7f);
        glRectd(-7, -7, 7, 7);
    } else if (i == 1) {
        glColor3f(0.2f, 0.9f, 0.7f);
        // k = 0, 2, 4, 6 starts bars at x = -7, -3, 1 and 5, each 2 wide.
        for (int k = 0; k <= 6; k += 2) glRectd(2 * k - 7, -7, 2 * k - 5, 7);
    } else if (i == 2) {
        // The band's translucent picture relies on this blending function too.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.2f, 0.9f, 0.7f, 0.5f);
        glRectd(-7, -7, 7, 7);
        glDisable(GL_BLEND);
    }
}
