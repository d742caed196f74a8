// Logo: the maker's animated mark at the bottom-right, with its credit.
#pragma once

#include "overlay/Widget.h"

class Logo : public Widget, public Interactive {
public:
    /// The arms and the sector at one animation parameter, in pixels around position.
    struct Shape {
        double theta;  // opening angle of the second arm, radians counter-clockwise
        double half;   // half the angle between the arms
        double bisector;
        Vector2 p1, p2;  // outer corners of the fixed arm
        Vector2 r1, r2;  // outer corners of the turning arm
        Vector2 q;       // inner corner: on the bisector, 3 px from both arms
    };

    /// The fixed arm's angle in radians.
    static constexpr double fixedAngle = 0.415;

    /// Shape of the mark at animation parameter t in [0, 1].
    static Shape shapeAt(double t);
    /// Where the credit's lines are centred, in pixels right of position, given the width
    /// of the wider line: over the logo, or as far left as keeps that line inside the window.
    static double creditAxis(double widestLine);
    /// Moves progress towards open while hovered (500 ms) or back to rest (200 ms); now in ms.
    void animate(int now);
    /// The credit shows only when the opening is complete.
    bool creditShown() const { return progress == 1; }

    /// Within 30 px of position (boundary excluded).
    bool contains(const Vector2& point) const override;
    /// This logo when the point is inside, otherwise null.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Advances the animation by elapsed time and draws credit, ring, arms and sector.
    void draw() override;

    /// Sets hovered: the mark opens.
    void enter() override;
    /// Clears hovered: the mark closes.
    void leave() override;

    bool hovered = false;
    int lastTime = 0;
    double progress = 0;
};
