/*
 * Drives picture mode 3 from two controls, whose values reach the strip through updateStrip() just
 * before each drawing.
 */
#include "scenes/moebius/MoebiusCutScene.h"

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "texts/VisitorTexts.h"

MoebiusCutScene::MoebiusCutScene() : MoebiusScene("Moebius3", sceneTitle("Moebius3"), 3) {
    openingSlider = addSlider(150, 20, "opening");
    twistDial = addDial(250, 20, "twist");
}

void MoebiusCutScene::updateStrip() {
    strip.control = openingSlider->value;
    // A non-finite angle leaves the previous twist in place.
    strip.setTwistFromDial(twistDial->angle);
}
