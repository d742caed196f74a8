/*
 * Paints each choice as stacked bars, with item 2 leaving the middle empty.
 */
#include "scenes/moebius/MiddleStyleRow.h"

#include "gl/GlFace.h"

void MiddleStyleRow::drawItem(int i) {
    glColor3d(0.2, 0.9, 0.7);
    glRectd(-8, 3, 8, 7);
    glRectd(-8, -7, 8, -3);
    if (i == 2) return;
    // Item 0 keeps the outer bars' colour.
    if (i == 1) glColor3d(0.9, 0.9, 0.2);
    glRectd(-8, -2, 8, 2);
}
