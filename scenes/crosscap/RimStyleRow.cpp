/*
 * Draws the pictures of a four-item choice row from one precomputed ring outline. The constructor
 * stores inner and outer points alternately, so even indices give the dashed circle and each
 * inner-outer pair gives one step of the quad strip.
 */
#include "scenes/crosscap/RimStyleRow.h"

#include "gl/GlFace.h"

#include <cmath>

#include "geom/GlHelpers.h"

RimStyleRow::RimStyleRow() : ChoiceRow(4, 20) {
    outline_.reserve(40);
    for (int i = 0; i <= 19; ++i) {
        const double a = i * 0.3306939635357677;  // 2 pi / 19: i = 19 closes the ring
        outline_.emplace_back(6 * std::cos(a), 6 * std::sin(a));
        outline_.emplace_back(8 * std::cos(a), 8 * std::sin(a));
    }
}

void RimStyleRow::drawRing(bool rainbow) const {
    if (!rainbow) glColor3d(0.5, 0.4, 0.2);
    glBegin(GL_QUAD_STRIP);
    for (int n = 0; n <= 19; ++n) {
        // The hue runs from 0 at n = 0 to 38/39 at n = 19, stopping just short of a full turn
        // where the ring closes.
        if (rainbow) hueColor(2 * n / 39.0, 1);
        glVertex2d(outline_[2 * n].x, outline_[2 * n].y);
        glVertex2d(outline_[2 * n + 1].x, outline_[2 * n + 1].y);
    }
    glEnd();
}

void RimStyleRow::drawItem(int i) {
    switch (i) {
    case 0:
        // Consecutive inner points pair up into 10 dashes.
        glColor3d(0, 0, 0);
        glBegin(GL_LINES);
        for (int n = 0; n <= 19; ++n) glVertex2d(outline_[2 * n].x, outline_[2 * n].y);
        glEnd();
        break;
    case 1:
        drawRing(false);
        break;
    case 2:
        drawRing(true);
        break;
    case 3:
        drawRing(true);
        glRectd(-8, -1, 8, 1);  // the cross-section, in the ring's last colour
        break;
    default:
        break;
    }
}
