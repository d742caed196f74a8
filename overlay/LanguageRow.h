// LanguageRow: the row of the five two-letter language codes (no flags) through
// which a visitor picks the language of every text at once. It sits at the top
// right of the overlay space, clear of every scene's controls (which keep to the
// bottom) and of the title at the top centre; each code is a touch target as
// large as a scene arrow's. Where it goes depends only on the space's size and
// the row's scale, so the kiosk and the web page lay it out alike; a scale above
// 1 enlarges the whole row, its margins included, about the top right corner
// (the page's, on screens where a unit is smaller than a CSS pixel). The
// geometry needs no GL; draw is the thin GL part.
#pragma once

#include "geom/Vector2.h"

class LanguageRow {
public:
    /// A code's touch target: a circle as large as a scene arrow's.
    static constexpr double targetRadius = 10;
    /// From one code's centre to the next: the targets 6 units apart.
    static constexpr double spacing = 26;
    /// The row's panel: its top and right edges this far in from the space's.
    static constexpr double fromTop = 10;
    static constexpr double fromRight = 10;
    /// Units of panel around the targets.
    static constexpr double padding = 4;
    /// The codes' stroke scale, and their strokes' width in units.
    static constexpr double textScale = 0.1;
    static constexpr double lineWidth = 1;

    /// The row's panel in overlay units (origin bottom-left).
    struct Box {
        double left = 0, bottom = 0, right = 0, top = 0;
    };

    /// The panel of the row in a space of that size, every length of the row times scale.
    static Box panel(double spaceWidth, double spaceHeight, double scale = 1);
    /// The centre of the k-th code's target (the languages' order: it, en, de, fr, es).
    static Vector2 centre(int k, double spaceWidth, double spaceHeight, double scale = 1);
    /// The place of the code whose target holds the point (boundary excluded), or -1.
    static int codeAt(const Vector2& point, double spaceWidth, double spaceHeight, double scale = 1);

    /// Draws the panel and the five codes, the shown language's on a light disc. The overlay's
    /// projection must be current (one unit a unit of the space), lighting and depth test off;
    /// strokes are as wide in units as the scale makes them, at the overlay's pixels per unit.
    static void draw(double spaceWidth, double spaceHeight, double scale = 1);
};
