/*
 * Draws the split track and turns pointer movement into a slider value, working in pixels until
 * the last step so that snapping is a distance on screen.
 */
#include "scenes/polyhedra/MorphSlider.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/PixelMath.h"

MorphSlider::MorphSlider() {
    length = 400;
    setValue(0.5);
}

void MorphSlider::draw() {
    const double L = left();
    const double R = right();
    const double y = position.y;
    const double q1 = (3 * L + R) / 4;
    const double q2 = (L + R) / 2;
    const double q3 = (L + 3 * R) / 4;
    glColor3d(0.1, 0.8, 0.8);
    glRectd(L, y - 2, q1 - 1, y + 2);
    glRectd(q1 + 1, y - 2, q2 - 1, y + 2);
    glRectd(q2 + 1, y - 2, q3 - 1, y + 2);
    glRectd(q3 + 1, y - 2, R, y + 2);
    drawEndMarksAndKnob();
}

void MorphSlider::drag(const Vector2& point) {
    // A pointer without a position would leave the last pointer NaN for every later event.
    if (std::isnan(point.x)) return;
    const int k = knobX(value);
    // Adds the pointer's travel to the knob's pixel: knob 210, last pointer 213 and pointer 223
    // give 220.
    const double e = k - lastPointer.x;
    double candidate = point.x + e;
    const double x = position.x;
    const double marks[3] = {x, x - length / 4, x + length / 4};
    // With a length of 400 the marks lie 100 pixels apart, so at most one can capture the knob;
    // exactly 10 pixels away does not snap.
    for (double mark : marks)
        if (std::fabs(candidate - mark) < snapDistance) candidate = mark;
    lastPointer.x = candidate;
    setValue(valueAtPixel(truncateToInt(candidate)));
}
