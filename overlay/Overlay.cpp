/*
 * Keeps one owned list of widgets whose order serves both drawing and hit-testing, so where two
 * overlap the later one is painted on top while the earlier one gets the pointer. A widget's place
 * is its anchor and offset until layout turns them into a position in overlay units, so layout has
 * to run before drawing or hit-testing and again after a change of window size or scale.
 */
#include "overlay/Overlay.h"

#include "gl/GlFace.h"

#include "overlay/BackgroundColorEditor.h"
#include "overlay/Logo.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneArrow.h"
#include "overlay/SceneMenu.h"

// The y axis points up, so only the top corners add the height, and offsets there are negative to
// stay inside the window.
Vector2 anchoredPosition(int anchor, const Vector2& offset, double width, double height) {
    switch (anchor) {
        case TopLeft: return {offset.x, height + offset.y};
        case TopRight: return {width + offset.x, height + offset.y};
        case BottomRight: return {width + offset.x, offset.y};
        default: return offset;
    }
}

namespace {
bool unseenTakeInput = true;

Widget* placed(Widget* widget, int anchor, Vector2 offset) {
    widget->anchor = anchor;
    widget->offset = offset;
    return widget;
}
}  // namespace

Overlay::Overlay() {
    add(placed(new SceneArrow(SceneArrow::Previous), BottomLeft, {40, 20}));
    add(placed(new SceneArrow(SceneArrow::Next), BottomLeft, {60, 20}));
    add(placed(new SceneMenu, BottomLeft, {20, 20}));
    add(placed(new Logo, BottomRight, {-60, 30}));
    // Kept in a member as well for colorEditor(); the list alone owns and deletes it.
    colorEditor_ = new BackgroundColorEditor(backgroundColor);
    add(placed(colorEditor_, TopLeft, {80, -80}));
    colorEditor_->hidden = true;
}

Overlay::~Overlay() {
    for (Widget* widget : widgets_) delete widget;
}

void Overlay::add(Widget* widget) { widgets_.push_back(widget); }

void Overlay::layout(int width, int height) {
    // Laid out in overlay units: the window's size at the overlay scale.
    const double scale = OverlayScale::pixelsPerUnit();
    // At scale 2 a window of 800 x 600 pixels is 400 x 300 units, which puts the logo at (340,
    // 30).
    const double w = width / scale;
    const double h = height / scale;
    for (Widget* widget : widgets_) widget->position = anchoredPosition(widget->anchor, widget->offset, w, h);
}

void Overlay::draw() {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (Widget* widget : widgets_)
        if (!widget->hidden) widget->draw();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

Interactive* Overlay::hitTest(const Vector2& point) {
    for (Widget* widget : widgets_) {
        if (!unseenTakeInput && !widget->showing()) continue;
        if (Interactive* target = widget->interactiveAt(point)) return target;
    }
    return nullptr;
}

void Overlay::setUnseenWidgetsTakeInput(bool take) { unseenTakeInput = take; }

bool Overlay::unseenWidgetsTakeInput() { return unseenTakeInput; }
