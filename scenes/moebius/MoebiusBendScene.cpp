/*
 * Feeds one slider and one dial into the strip, read afresh each frame because the base class's
 * draw() calls updateStrip() before drawing.
 */
#include "scenes/moebius/MoebiusBendScene.h"

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "texts/VisitorTexts.h"

MoebiusBendScene::MoebiusBendScene() : MoebiusScene("Moebius", sceneTitle("Moebius"), 0) {
    bendSlider = addSlider(150, 20, "bend");
    twistDial = addDial(250, 20, "twist");
}

void MoebiusBendScene::updateStrip() {
    strip.control = bendSlider->value;
    // The setter snaps near multiples of pi: 3.0 / pi is about 0.955, so the twist becomes pi.
    strip.setTwistFromDial(twistDial->angle);
}
