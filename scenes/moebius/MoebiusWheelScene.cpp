/*
 * Sets up the band of mode 1 with one wheel, three buttons and a surface row. The buttons hold the
 * strip and change its wheel list directly, while the row's choice reaches the strip through
 * updateStrip.
 */
#include "scenes/moebius/MoebiusWheelScene.h"

#include "scenes/moebius/AddWheelButton.h"
#include "scenes/moebius/RemoveAllWheelsButton.h"
#include "scenes/moebius/RemoveOldestWheelButton.h"
#include "scenes/moebius/StripStyleRow.h"
#include "texts/VisitorTexts.h"

namespace {

// Button needs a constructor that takes the strip.
template <class Button>
void addButton(Overlay& overlay, MoebiusStrip& strip, double x, const char* name) {
    Button* button = new Button(strip);
    button->name = name;
    overlay.add(button);
    button->anchor = BottomLeft;
    button->offset = {x, 20};
}

}  // namespace

MoebiusWheelScene::MoebiusWheelScene() : MoebiusScene("Moebius2", sceneTitle("Moebius2"), 1) {
    addButton<AddWheelButton>(overlay(), strip, 100, "add-wheel");
    addButton<RemoveOldestWheelButton>(overlay(), strip, 120, "remove-oldest-wheel");
    addButton<RemoveAllWheelsButton>(overlay(), strip, 140, "remove-all-wheels");
    styleRow = new StripStyleRow;
    styleRow->name = "strip-style";
    overlay().add(styleRow);
    styleRow->anchor = BottomLeft;
    styleRow->offset = {210, 20};

    strip.setTwistFromDial(3.141592653589793);
    // The scene is built before GLUT's clock starts, when the clock reads
    // nothing meaningful; the first wheel sets off as the clock starts.
    strip.addWheelAt(0);
}

void MoebiusWheelScene::updateStrip() {
    // drawStrip replays a cached display list until listDirty is set, so a new style must mark it.
    // The comparison has to come before the assignment below, which would hide the change.
    if (styleRow->selected != strip.surfaceStyle) strip.listDirty = true;
    strip.surfaceStyle = styleRow->selected;
}
