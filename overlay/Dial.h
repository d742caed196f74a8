// Dial: a ring with a knob holding an unbounded angle in radians; a flick
// leaves it spinning at a constant rate until the next press.
#pragma once

#include "overlay/Widget.h"

class Dial : public Widget, public Interactive {
public:
    /// Stores a in angle.
    void setAngle(double a) { angle = a; }

    /// Sine of the angle swept from `from` to `to` around the origin, positive
    /// counter-clockwise; 0 when either is the origin.
    static double sweptSine(const Vector2& from, const Vector2& to);
    /// Spin rate in radians per second started by a release at `offset` from the
    /// centre moving at `velocity` (pixels per second); 0 below 0.01 rad/s or when
    /// the offset is zero, where the direction of turning is undefined.
    static double flingRate(const Vector2& offset, const Vector2& velocity);
    /// Advances angle by the spin since the last step, up to the time now (ms).
    void advanceSpin(int now);

    /// Inside the circle of radius 20 around position (boundary excluded).
    bool contains(const Vector2& point) const override;
    /// This dial when the point is inside, otherwise null.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Draws ring and knob, then advances the spin by the time since its last step.
    void draw() override;

    /// Sets hovered.
    void enter() override;
    /// Clears hovered.
    void leave() override;
    /// Stops any spin.
    void press(const Vector2& point) override;
    /// Adds the sine of the angle swept around the centre since the last event.
    void drag(const Vector2& point) override;
    /// Clears pressed.
    void release(const Vector2& point) override;
    /// Starts a spin from the release velocity.
    void fling(const Vector2& point, const Vector2& velocity) override;

    double angle = 0;
    Vector2 lastPointer;
    bool pressed = false;
    bool hovered = false;
    double spinRate = 0;  // radians per second; 0 = at rest
    int lastTime = 0;
};
