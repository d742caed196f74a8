// PushButton: a small square that runs activate() on a press and release over it.
#pragma once

#include "geom/Vector3.h"
#include "overlay/Widget.h"

class PushButton : public Widget, public Interactive {
public:
    /// Inside the circle of radius 10 around position (boundary excluded).
    bool contains(const Vector2& point) const override;
    /// This button when the point is inside, otherwise null.
    Interactive* interactiveAt(const Vector2& point) override;
    /// The square in the colour of the current state.
    void draw() override;
    /// The button's action; nothing here.
    virtual void activate() {}

    /// Sets hovered.
    void enter() override;
    /// Clears hovered.
    void leave() override;
    /// Sets pressed; the action waits for the release.
    void press(const Vector2& point) override;
    /// Clears pressed, then activates if the release point is inside.
    void release(const Vector2& point) override;

    /// The colour (red, green, blue in 0 ... 1) of the current hovered / pressed state.
    Vector3 stateRgb() const;
    /// Sets the GL colour of the current hovered / pressed state.
    void setStateColor() const;

    bool hovered = false;
    bool pressed = false;
};
