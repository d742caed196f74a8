/*
 * Draws the three style pictures, the last one through blending.
 */
#include "scenes/klein/BottleStyleRow.h"

#include "gl/GlFace.h"

void BottleStyleRow::drawItem(int i) {
    switch (i) {
        case 0:
            glColor3d(0.1, 0.7, 0.3);
            glRectd(-7, -7, 7, 7);
            break;
        case 1:
            glColor3d(0.1, 0.7, 0.3);
            for (int k = 0; k <= 6; k += 2) glRectd(2 * k - 7, -7, 2 * k - 5, 7);
            break;
        case 2:
            // Alpha 0.5 mixes the green evenly with what is already there. Blending is switched
            // off again so that later drawing does not inherit it.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4d(0.1, 0.7, 0.3, 0.5);
            glRectd(-7, -7, 7, 7);
            glDisable(GL_BLEND);
            break;
        default: break;
    }
}
