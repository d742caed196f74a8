// ChoiceRow: a row of pictured options, exactly one selected. Derived classes
// draw the pictures in drawItem.
#pragma once

#include "overlay/Widget.h"

class ChoiceRow : public Widget, public Interactive {
public:
    /// count_ items whose centres lie spacing_ px apart, centred on position.
    ChoiceRow(int count_, double spacing_) : spacing(spacing_), count(count_) {}

    /// Stores i without range check.
    void setSelected(int i) { selected = i; }
    /// Index of the item under a point, clamped to 0 ... count - 1.
    int itemAt(const Vector2& point) const;
    /// x of item i's centre.
    double itemCentreX(int i) const;

    /// Within 55 % of the row's length either side of position, and 20 px above or below (strict).
    bool contains(const Vector2& point) const override;
    /// Records the hovered item as a side effect.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Every item's picture, the selection marker and the hover marker.
    void draw() override;
    /// Draws item i's picture around the current origin (about 16 x 16 pixels).
    virtual void drawItem(int i) = 0;

    /// No item is hovered any more.
    void leave() override;
    /// Selects the item under the point.
    void press(const Vector2& point) override;

    double spacing;
    int count;
    int selected = 0;
    int hoveredItem = -1;
};
