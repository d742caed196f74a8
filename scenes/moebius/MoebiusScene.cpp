/*
 * Holds the frame that the strip scenes share: draw() places and turns the band, lets the derived
 * scene copy its controls into the strip, then draws it.
 */
#include "scenes/moebius/MoebiusScene.h"

#include "gl/GlFace.h"

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"

MoebiusScene::MoebiusScene(std::string name, std::string title, int mode)
    : Scene(std::move(name)), title_(std::move(title)) {
    strip.mode = mode;
    strip.control = 0;
}

std::string MoebiusScene::title() const { return sceneTitle(name(), title_); }

Rotator* MoebiusScene::rotator() { return &moebiusRotator; }

void MoebiusScene::draw() {
    glPushMatrix();
    // Moved before rotating, so the band turns about its own origin and not about the eye.
    glTranslated(0, 0, -10);
    applyRotation();
    updateStrip();
    strip.drawStrip();
    glPopMatrix();
}

void MoebiusScene::saveStartState() { startStrip_ = strip; }

// A plain assignment would also bring back the saved clock readings, which restoreModel() avoids.
void MoebiusScene::restoreStartState() { strip.restoreModel(startStrip_); }

Slider* MoebiusScene::addSlider(double x, double y, const char* name) {
    Slider* slider = new Slider;
    slider->name = name;
    overlay().add(slider);
    slider->anchor = BottomLeft;
    slider->offset = {x, y};
    return slider;
}

Dial* MoebiusScene::addDial(double x, double y, const char* name) {
    Dial* dial = new Dial;
    dial->name = name;
    overlay().add(dial);
    dial->anchor = BottomLeft;
    dial->offset = {x, y};
    // As a twist, pi turns the fully bent band from -pi/2 to pi/2, a half turn; as a slide angle
    // it gives 0.25.
    dial->setAngle(3.141592653589793);
    return dial;
}
