// "Moebius": a square bending into the band; the slider bends, the dial twists.
#pragma once

#include "scenes/moebius/MoebiusScene.h"

class MoebiusBendScene : public MoebiusScene {
public:
    /// Registers as "Moebius", with its slider and dial.
    MoebiusBendScene();

    Slider* bendSlider;
    Dial* twistDial;

protected:
    void updateStrip() override;
};
