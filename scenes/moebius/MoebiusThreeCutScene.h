// "Moebius5": the band cut in three; the slider opens the cuts, the dial
// twists and the row shows, highlights or hides the middle third.
#pragma once

#include "scenes/moebius/MoebiusScene.h"

class MiddleStyleRow;

class MoebiusThreeCutScene : public MoebiusScene {
public:
    /// Registers as "Moebius5", with its slider, dial and middle style row.
    MoebiusThreeCutScene();

    Slider* openingSlider;
    Dial* twistDial;
    MiddleStyleRow* middleRow;

protected:
    void updateStrip() override;
};
