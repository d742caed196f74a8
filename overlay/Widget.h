// Widget: the overlay face of a control. Concrete widgets derive from Widget
// first and Interactive second; the overlay reaches the pointer face only
// through interactiveAt.
#pragma once

#include "input/Interactive.h"
#include "geom/Vector2.h"

/// Which window corner a widget's offset is measured from.
enum Anchor { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

/// position for an anchor and offset in a window of the given size (in overlay
/// units); values outside the enum place like BottomLeft.
Vector2 anchoredPosition(int anchor, const Vector2& offset, double width, double height);

class Widget {
public:
    Widget() = default;
    // The overlay owns its widgets through this face, so it deletes through it.
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    /// Is the point inside the widget's hit shape?
    virtual bool contains(const Vector2& /*point*/) const { return false; }
    /// The pointer face that takes the point, or null.
    virtual Interactive* interactiveAt(const Vector2& /*point*/) { return nullptr; }
    /// Draws the widget around position, in window pixels.
    virtual void draw() = 0;
    /// Does draw() show anything now? Not when hidden; a widget with nothing to show at
    /// times (an arrow at the end of the playlist) says so too.
    virtual bool showing() const { return !hidden; }

    Vector2 offset;    // relative to the anchor corner, set by the creator
    Vector2 position;  // overlay units (window pixels at scale 1), computed by layout
    int anchor = BottomLeft;
    bool hidden = false;
    /// What scripts call the control (velaridomo-still lists it and presses buttons by it);
    /// set by the scene that adds it, empty for the built-in widgets.
    const char* name = "";
};
