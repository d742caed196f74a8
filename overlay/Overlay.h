// Overlay: a scene's layer of 2D widgets, drawn over the 3D view in window
// pixels and hit-tested before the scene's rotator.
#pragma once

#include <vector>

#include "overlay/Widget.h"

class BackgroundColorEditor;

class Overlay {
public:
    /// Starts with the built-in widgets: two scene arrows, the scene menu, the
    /// logo and the hidden background colour editor.
    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Appends a widget; the overlay owns it from then on.
    void add(Widget* widget);
    /// Places every widget from its anchor and offset for a window of this size in
    /// pixels, in overlay units (OverlayScale).
    void layout(int width, int height);
    /// Draws the visible widgets in list order with lighting and depth test off,
    /// then turns both on again.
    void draw();
    /// The first widget's pointer face that accepts the point (hidden ones too, unless
    /// hidden widgets take no input), or null.
    Interactive* hitTest(const Vector2& point);

    /// Whether widgets that show nothing (hidden, or with nothing to draw) still take the
    /// pointer in every overlay: yes in the viewer, whose hidden colour editor answers a drag;
    /// no in the kiosk, where nothing a visitor cannot see may act.
    static void setUnseenWidgetsTakeInput(bool take);
    static bool unseenWidgetsTakeInput();

    /// The built-in editor that the S key shows and hides.
    BackgroundColorEditor* colorEditor() const { return colorEditor_; }
    /// All widgets in draw order: the built-ins first, then the scene's own.
    const std::vector<Widget*>& widgets() const { return widgets_; }
    /// How many built-in widgets lead the list.
    static constexpr int builtInCount = 5;

private:
    std::vector<Widget*> widgets_;
    BackgroundColorEditor* colorEditor_ = nullptr;
};
