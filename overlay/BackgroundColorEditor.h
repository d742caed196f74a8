// BackgroundColorEditor: three bars that edit the shared background colour.
#pragma once

#include "overlay/Widget.h"

/// The clear colour of every scene: red, green, blue, each 0 to 255.
extern int backgroundColor[3];

class BackgroundColorEditor : public Widget, public Interactive {
public:
    /// Edits the three ints at channels_ (red, green, blue).
    explicit BackgroundColorEditor(int* channels_) : channels(channels_) {}

    /// Left end of the bars.
    double left() const;
    /// Right end of the bars.
    double right() const;
    /// Marker column of a channel value.
    int markerX(int value) const;
    /// Channel value at a pixel column, not clamped.
    int valueAtColumn(int column) const;
    /// Row (0 red, 1 green, 2 blue inside the box) of a point; -1 for any other row.
    int rowAt(const Vector2& point) const;
    /// The digits are drawn black on a light colour (channel average above 127), white otherwise.
    bool blackText() const;

    /// Within 10 px of the bars' ends, from 10 px below the red bar to 40 px above it.
    bool contains(const Vector2& point) const override;
    /// This editor when the point is inside (hidden or not), otherwise null.
    Interactive* interactiveAt(const Vector2& point) override;
    /// The three bars with their end marks, digits and markers.
    void draw() override;

    /// Clears hovered.
    void leave() override;
    /// Sets hovered and makes the row under the point active.
    void move(const Vector2& point) override;
    /// Fixes the row being edited and how far the pointer is from its marker.
    void press(const Vector2& point) override;
    /// Moves the marker with the pointer, keeping the press's distance; pins at 0 and 255.
    void drag(const Vector2& point) override;
    /// Clears pressed.
    void release(const Vector2& point) override;

    int* channels;
    double width = 100;
    bool pressed = false;
    bool hovered = false;
    int activeRow = -1;
    int grabOffset = 0;
};
