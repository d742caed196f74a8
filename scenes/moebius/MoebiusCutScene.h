// "Moebius3": the band cut in two along its middle; the slider opens the cut, the dial twists.
#pragma once

#include "scenes/moebius/MoebiusScene.h"

class MoebiusCutScene : public MoebiusScene {
public:
    /// Registers as "Moebius3", with its slider and dial.
    MoebiusCutScene();

    Slider* openingSlider;
    Dial* twistDial;

protected:
    void updateStrip() override;
};
