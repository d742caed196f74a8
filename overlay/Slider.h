// Slider: a horizontal track with a triangular knob holding a double in
// [minimum, maximum]. Scenes read value whenever they draw.
#pragma once

#include "overlay/Widget.h"

class Slider : public Widget, public Interactive {
public:
    /// Stores v clamped to [minimum, maximum].
    void setValue(double v);
    /// The knob's whole pixel column for a value; the value of column k maps back to k.
    int knobX(double v) const;
    /// The value at a whole pixel column (not clamped).
    double valueAtPixel(int px) const;
    /// Left end of the track, x - length / 2.
    double left() const;
    /// Right end of the track, left + length - 1.
    double right() const;

    /// Within 10 px beyond the track ends, from 10 px below to 30 px above the track.
    bool contains(const Vector2& point) const override;
    /// This slider when the point is inside, otherwise null.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Track, end marks and knob in the colours of the current state.
    void draw() override;

    /// Sets hovered.
    void enter() override;
    /// Clears hovered.
    void leave() override;
    /// Grabs the knob within 10 px, otherwise first jumps it under the pointer.
    void press(const Vector2& point) override;
    /// Moves the knob by the pointer's whole-pixel motion since the last event.
    void drag(const Vector2& point) override;
    /// Clears pressed.
    void release(const Vector2& point) override;

    double value = 0;
    double length = 100;
    Vector2 lastPointer;
    bool pressed = false;
    double minimum = 0;
    double maximum = 1;
    bool hovered = false;

protected:
    /// Sets the knob's GL colour for the pressed / hovered state.
    void setKnobColor() const;
    /// The end marks and the knob, shared by derived sliders that redraw the track.
    void drawEndMarksAndKnob() const;
};
