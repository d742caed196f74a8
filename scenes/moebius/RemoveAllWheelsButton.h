// RemoveAllWheelsButton: the cross button that takes away every wheel.
#pragma once

#include "scenes/moebius/WheelButton.h"

class RemoveAllWheelsButton : public WheelButton {
public:
    using WheelButton::WheelButton;
    /// Takes away every wheel.
    void activate() override;

protected:
    void drawGlyph() override;
};
