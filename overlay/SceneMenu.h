// SceneMenu: the built-in icon that unfolds into a list of the playlist's titles.
#pragma once

#include "overlay/Widget.h"

class SceneMenu : public Widget, public Interactive {
public:
    /// The closed icon: within 10 px of position (boundary excluded).
    bool contains(const Vector2& point) const override;
    /// Stores the point; takes it on the icon when closed, left of the panel's edge when open.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Advances the unfolding and draws the icon or the panel.
    void draw() override;

    void enter() override;
    void leave() override;
    /// Selects the hovered row, if any, and folds the menu.
    void release(const Vector2& point) override;

    double openness = 0;
    double direction = -1;
    int lastTime = -1;
    Vector2 pointer;
    int hoveredRow = -1;
    double panelWidth = 0;
};
