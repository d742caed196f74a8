// Caption: one line of stroke text centred on a dark panel near the top of the
// overlay space, for cues drawn over every scene (the kiosk's scene title and
// its invitation to touch). Where it goes depends only on the space's size and
// the text's width, so any program drawing an overlay space lays it out alike;
// the panel keeps the text legible whatever the model behind it shows.
#pragma once

#include <string>

class Caption {
public:
    /// A caption's panel and its text, in overlay units (origin bottom-left).
    struct Box {
        double left = 0, bottom = 0, right = 0, top = 0;  // the panel
        double textX = 0, textY = 0;                       // the text's start on its baseline
        double textScale = 0;                              // stroke units to overlay units
    };

    /// Stroke units of GLUT_STROKE_ROMAN above and below the baseline.
    static constexpr double ascent = 119.05;
    static constexpr double descent = 33.33;
    /// Units of panel around the text, on every side.
    static constexpr double padding = 8;

    /// The box of a line textWidth stroke units wide, centred across a space spaceWidth units
    /// wide, its panel's top fromTop units below the top of a space spaceHeight high. The text
    /// is drawn at preferredScale or, where that would bring the panel nearer than margin units
    /// to either side, as much smaller as keeps it that far in.
    static Box place(double spaceWidth, double spaceHeight, double textWidth, double fromTop, double preferredScale,
                     double margin);

    /// Draws the panel (dark, 85 % opaque) and the text (white, strokes lineWidth units wide)
    /// as placed. The overlay's projection must be current, lighting and depth test off.
    static void draw(const std::string& text, const Box& box, double lineWidth);

    /// The panel's colour, 0 to 255, and its opacity.
    static constexpr int panelColour[3] = {9, 48, 75};
    static constexpr double panelOpacity = 0.85;
};
