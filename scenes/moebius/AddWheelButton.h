// AddWheelButton: the plus button that sets a new wheel off at the end of the band.
#pragma once

#include "scenes/moebius/WheelButton.h"

class AddWheelButton : public WheelButton {
public:
    using WheelButton::WheelButton;
    /// Sets a new wheel off at the end x = 1.
    void activate() override;

protected:
    void drawGlyph() override;
};
