/*
 * Creates the three overlay controls once and, in updateStrip, copies their values into the
 * strip's fields for drawStrip to use.
 */
#include "scenes/moebius/MoebiusThreeCutScene.h"

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/moebius/MiddleStyleRow.h"
#include "texts/VisitorTexts.h"

MoebiusThreeCutScene::MoebiusThreeCutScene() : MoebiusScene("Moebius5", sceneTitle("Moebius5"), 5) {
    openingSlider = addSlider(150, 20, "opening");
    twistDial = addDial(250, 20, "twist");
    middleRow = new MiddleStyleRow;
    middleRow->name = "middle-style";
    overlay().add(middleRow);
    middleRow->anchor = BottomLeft;
    middleRow->offset = {330, 20};
}

void MoebiusThreeCutScene::updateStrip() {
    strip.setTwistFromDial(twistDial->angle);
    // In mode 5 drawStrip takes control as the opening and sets bend to 1 itself.
    strip.control = openingSlider->value;
    strip.middleStyle = middleRow->selected;
}
