// "Moebius2": wheels rolling along the band, on one face and then the other;
// three buttons add and remove wheels, a row picks the band's surface.
#pragma once

#include "scenes/moebius/MoebiusScene.h"

class StripStyleRow;

class MoebiusWheelScene : public MoebiusScene {
public:
    /// Registers as "Moebius2" with a half-twisted band and one wheel.
    MoebiusWheelScene();

    StripStyleRow* styleRow;

protected:
    void updateStrip() override;
};
