#include "scenes/moebius/MoebiusSlideScene.h"

#include <cmath>

#include "overlay/Dial.h"
#include "texts/VisitorTexts.h"

MoebiusSlideScene::MoebiusSlideScene() : MoebiusScene("Moebius4", sceneTitle("Moebius4"), 4) {
    twistDial = addDial(250, 20, "twist");
    slideDial = addDial(200, 20, "slide");
}

double MoebiusSlideScene::slideControl(double angle) {
    const double a = angle * 0.07957747154594767;  // 1 / (4 pi)
    // A non-finite angle has no fractional part: show the starting picture instead of NaN.
    if (!std::isfinite(a)) return 0;
    return a - std::trunc(a);
}

void MoebiusSlideScene::updateStrip() {
    strip.setTwistFromDial(twistDial->angle);
    strip.control = slideControl(slideDial->angle);
}
