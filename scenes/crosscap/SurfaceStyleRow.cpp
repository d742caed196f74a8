/*
 * Draws three pictures for a choice row, all within the same 14 by 14 square.
 */
#include "scenes/crosscap/SurfaceStyleRow.h"

#include "gl/GlFace.h"

SurfaceStyleRow::SurfaceStyleRow() : ChoiceRow(3, 20) {}

void SurfaceStyleRow::drawItem(int i) {
    glColor3d(0.1, 0.7, 0.3);
    switch (i) {
    case 0:
        glBegin(GL_LINE_STRIP);
        glVertex2d(-7, -7);
        glVertex2d(-7, 7);
        glVertex2d(7, 7);
        glVertex2d(7, -7);
        glVertex2d(-7, -7);
        glEnd();
        break;
    case 1:
        glRectd(-7, -7, 7, 7);
        break;
    case 2:
        // k = 0, 2, 4, 6 gives bars from x = -7, -3, 1 and 5, each 2 wide with gaps of 2.
        for (int k = 0; k <= 6; k += 2) glRectd(2 * k - 7, -7, 2 * k - 5, 7);
        break;
    default:
        break;
    }
}
