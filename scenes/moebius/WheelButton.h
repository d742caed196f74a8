// WheelButton: a push button of the wheel scene that changes its strip's
// wheel list; the kinds differ in their glyph and action.
#pragma once

#include "overlay/PushButton.h"

class MoebiusStrip;

class WheelButton : public PushButton {
public:
    /// A button acting on this strip's wheels; the strip outlives the button.
    explicit WheelButton(MoebiusStrip& strip_) : strip(strip_) {}
    /// The square, then the glyph over it in brown.
    void draw() override;

protected:
    /// The glyph's rectangles around the origin, which draw moves to the button's centre.
    virtual void drawGlyph() = 0;

    MoebiusStrip& strip;
};
