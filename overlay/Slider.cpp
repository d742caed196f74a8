#include "overlay/Slider.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/PixelMath.h"

void Slider::setValue(double v) {
    value = v;
    if (value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
}

int Slider::knobX(double v) const {
    const double a = (v - minimum) / (maximum - minimum);
    // An empty range has no position along the track; park the knob at its left end.
    if (!std::isfinite(a)) return truncateToInt(left());
    // The nudge keeps a value read off pixel k on pixel k: rounding can land the exact
    // product a hair below k, and truncating that would drop a whole pixel, which made
    // one-pixel drag steps stall at such columns (valueAtPixel(k + 1) showing at k again).
    return truncateToInt(a * right() + (1 - a) * left() + 1e-9);
}

double Slider::valueAtPixel(int px) const {
    // A track of one pixel or less maps every column to the minimum.
    if (length <= 1) return minimum;
    const double c = (px - left()) / (length - 1);
    return (1 - c) * minimum + c * maximum;
}

double Slider::left() const { return position.x - length * 0.5; }

double Slider::right() const { return left() + length - 1; }

// The box reaches 30 px above the track so that the knob, which stands on it, is covered.
bool Slider::contains(const Vector2& point) const {
    return left() - 10 <= point.x && point.x <= right() + 10 && position.y - 10 <= point.y &&
           point.y <= position.y + 30;
}

Interactive* Slider::interactiveAt(const Vector2& point) {
    return contains(point) ? static_cast<Interactive*>(this) : nullptr;
}

void Slider::draw() {
    const double y = position.y;
    glColor3d(0.1, 0.8, 0.8);
    glRectd(left(), y - 2, right(), y + 2);
    drawEndMarksAndKnob();
}

void Slider::enter() { hovered = true; }

void Slider::leave() { hovered = false; }

void Slider::press(const Vector2& point) {
    pressed = true;
    if (std::abs(knobX(value) - point.x) > 10) setValue(valueAtPixel(truncateToInt(point.x)));
    lastPointer = point;
}

// Relative: the knob moves by the pointer's whole-pixel motion from the knob's own
// whole-pixel column, so a knob pinned at an end moves back as soon as the pointer does.
void Slider::drag(const Vector2& point) {
    const int d = truncateToInt(point.x - lastPointer.x);
    lastPointer = point;
    setValue(valueAtPixel(knobX(value) + d));
}

void Slider::release(const Vector2& /*point*/) { pressed = false; }

void Slider::setKnobColor() const {
    if (pressed)
        glColor3d(0.2, 0.1, 0.8);
    else if (hovered)
        glColor3d(0.8, 0.85, 0.85);
    else
        glColor3d(0.1, 0.8, 0.8);
}

void Slider::drawEndMarksAndKnob() const {
    const double y = position.y;
    const double l = left();
    const double r = right();
    glColor3d(0.1, 0.8, 0.8);
    glRectd(l - 4, y - 2, l - 2, y + 2);
    glRectd(r + 2, y - 2, r + 4, y + 2);

    setKnobColor();
    const double k = knobX(value);
    // The tip touches the top of the track.
    glBegin(GL_POLYGON);
    glVertex2d(k, y + 2);
    glVertex2d(k - 8, y + 10);
    glVertex2d(k + 8, y + 10);
    glEnd();
}
