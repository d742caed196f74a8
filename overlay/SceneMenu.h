// SceneMenu: the built-in icon that unfolds into a list of the playlist's titles.
#pragma once

#include <string>
#include <vector>

#include "overlay/Widget.h"

class SceneMenu : public Widget, public Interactive {
public:
    /// Bottom and top of a title row in pixels above position; rows are open intervals.
    struct RowSpan {
        int bottom;
        int top;
    };

    /// Span of playlist row i of n at an openness: the first row on top, the
    /// last starting 52 px above the icon, all heights scaled by openness.
    static RowSpan rowSpan(int i, int n, double openness);
    /// The last of the n rows whose span strictly contains the height rel above position, or -1.
    static int rowAt(double rel, int n, double openness);
    /// Inner panel width W: the widest title in GLUT_STROKE_ROMAN at scale 0.15, plus 20.
    /// NOTE: measures stroke text, so GLUT must be initialised.
    static double innerWidth(const std::vector<std::string>& titles);
    /// The row of n under a window point inside the panel as last drawn, or -1 (closed, or outside it).
    int rowUnder(const Vector2& point, int n) const;
    /// Moves openness towards direction at 0.01 per millisecond since the last step; now in ms.
    void animate(int now);

    /// The closed icon: within 10 px of position (boundary excluded).
    bool contains(const Vector2& point) const override;
    /// Stores the point; takes it on the icon when closed, left of the panel's edge when open.
    Interactive* interactiveAt(const Vector2& point) override;
    /// Advances the unfolding and draws the icon or the panel.
    void draw() override;

    /// Starts unfolding.
    void enter() override;
    /// Starts folding.
    void leave() override;
    /// Selects the row under the release point, if any, and folds the menu.
    void release(const Vector2& point) override;

    /// Titles in black on the panel (the kiosk: 6.5:1 or more, whatever shows through the
    /// panel) instead of the viewer's white (under 3:1 on the panel over the background).
    static void setDarkTitles(bool dark);
    static bool darkTitles();

    double openness = 0;
    double direction = -1;
    int lastTime = -1;
    Vector2 pointer;
    int hoveredRow = -1;
    double panelWidth = 0;
};
