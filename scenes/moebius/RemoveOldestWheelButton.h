// RemoveOldestWheelButton: the minus button that takes away the oldest wheel.
#pragma once

#include "scenes/moebius/WheelButton.h"

class RemoveOldestWheelButton : public WheelButton {
public:
    using WheelButton::WheelButton;
    /// Takes away the oldest wheel, if any.
    void activate() override;

protected:
    void drawGlyph() override;
};
