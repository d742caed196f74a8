/*
 * Turns pointer events into two flags, hovered and pressed, which together pick one of four
 * colours, and runs the virtual activate() from the release. A derived class can replace the
 * drawing or the action and keep the rest.
 */
#include "overlay/PushButton.h"

#include "gl/GlFace.h"

bool PushButton::contains(const Vector2& point) const {
    const double dx = point.x - position.x;
    const double dy = point.y - position.y;
    // The circle just covers the drawn square: a corner gives 49 + 49 = 98.
    return dx * dx + dy * dy < 100;
}

Interactive* PushButton::interactiveAt(const Vector2& point) {
    return contains(point) ? static_cast<Interactive*>(this) : nullptr;
}

void PushButton::draw() {
    setStateColor();
    glRectd(position.x - 7, position.y - 7, position.x + 7, position.y + 7);
}

void PushButton::enter() { hovered = true; }

void PushButton::leave() { hovered = false; }

void PushButton::press(const Vector2& /*point*/) { pressed = true; }

// Only the release point counts, so a press dragged away and back still clicks.
void PushButton::release(const Vector2& point) {
    // Cleared first, so the action already finds the button up.
    pressed = false;
    if (contains(point)) activate();
}

Vector3 PushButton::stateRgb() const {
    if (pressed) return hovered ? Vector3(1.0, 0.5, 0.5) : Vector3(0.8, 0.1, 0.1);
    return hovered ? Vector3(0.5, 1.0, 1.0) : Vector3(0.1, 0.8, 0.8);
}

void PushButton::setStateColor() const {
    const Vector3 c = stateRgb();
    glColor3d(c.x, c.y, c.z);
}
