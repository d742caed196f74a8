// "Moebius4": the band split into two half-bands that slide around each
// other; the first dial twists, the second drives the sliding.
#pragma once

#include "scenes/moebius/MoebiusScene.h"

class MoebiusSlideScene : public MoebiusScene {
public:
    /// Registers as "Moebius4", with its two dials.
    MoebiusSlideScene();

    /// The sliding control for a dial angle: the fractional part of angle / (4 pi), toward zero.
    static double slideControl(double angle);

    Dial* twistDial;
    Dial* slideDial;

protected:
    void updateStrip() override;
};
