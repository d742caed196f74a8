#include "overlay/Dial.h"

#include "gl/GlFace.h"

#include <cmath>

#include "geom/Clock.h"
#include "geom/FrameRequest.h"
#include "overlay/PixelMath.h"

double Dial::sweptSine(const Vector2& from, const Vector2& to) {
    const double g = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (!(g > 0)) return 0;
    return (from.x * to.y - from.y * to.x) / g;
}

double Dial::flingRate(const Vector2& offset, const Vector2& velocity) {
    // Released on the centre: no direction to turn in, so no spin (dividing by |r| = 0 gave NaN).
    const double r = std::hypot(offset.x, offset.y);
    if (!(r > 0) || !std::isfinite(r)) return 0;
    const Vector2 u = offset * (1 / r);
    const Vector2 s = offset + velocity * 0.001;  // where the pointer is one millisecond later
    const double rate = 1000 * std::atan2(u.x * s.y - u.y * s.x, u.x * s.x + u.y * s.y);
    return std::isfinite(rate) && std::abs(rate) >= 0.01 ? rate : 0;
}

void Dial::advanceSpin(int now) {
    if (spinRate == 0) return;
    angle += elapsedMs(now, lastTime) * spinRate * 0.001;
    lastTime = now;
}

bool Dial::contains(const Vector2& point) const {
    const double dx = point.x - position.x;
    const double dy = point.y - position.y;
    return dx * dx + dy * dy < 400;
}

Interactive* Dial::interactiveAt(const Vector2& point) {
    return contains(point) ? static_cast<Interactive*>(this) : nullptr;
}

void Dial::draw() {
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    GLUquadric* quadric = gluNewQuadric();
    if (quadric) {
        glColor3d(0.3, 0.4, 0.8);
        gluDisk(quadric, 10, 20, 40, 20);

        glPushMatrix();
        // NOTE: 180 / 3.141529, a hair off 180 / pi; the knob's drawn angle has always used it.
        glRotated(angle * 57.296940438875474, 0, 0, 1);
        glTranslated(15, 0, 0);
        if (pressed)
            glColor3d(0.8, 0.6, 0.75);
        else if (hovered)
            glColor3d(0.9, 0.7, 0.85);
        else
            glColor3d(0.7, 0.4, 0.8);
        gluDisk(quadric, 0, 5, 40, 20);
        glPopMatrix();

        gluDeleteQuadric(quadric);
    }
    // Spin steps happen only here, so a dial that was not drawn catches up at once.
    advanceSpin(Clock::now());
    if (spinRate != 0) FrameRequest::raise();
    glPopMatrix();
}

void Dial::enter() { hovered = true; }

void Dial::leave() { hovered = false; }

void Dial::press(const Vector2& point) {
    lastPointer = point;
    spinRate = 0;
    pressed = true;
}

void Dial::drag(const Vector2& point) {
    const Vector2 o = lastPointer - position;
    const Vector2 n = point - position;
    lastPointer = point;
    angle += sweptSine(o, n);
}

void Dial::release(const Vector2& /*point*/) { pressed = false; }

void Dial::fling(const Vector2& point, const Vector2& velocity) {
    // A release without speed leaves the dial at rest, as the press left it.
    if (velocity.x * velocity.x + velocity.y * velocity.y < 0.01) return;
    spinRate = flingRate(point - position, velocity);
    lastTime = Clock::now();
}
