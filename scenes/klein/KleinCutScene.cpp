/*
 * Passes the slider value to the surface as its morph, then rebuilds and draws the bottle on every
 * frame.
 */
#include "scenes/klein/KleinCutScene.h"

#include "gl/GlFace.h"

#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"

KleinCutScene::KleinCutScene() : Scene("KleinBottle5"), surface(7), slider(new Slider) {
    slider->name = "cut";
    overlay().add(slider);
    slider->anchor = BottomLeft;
    slider->offset = Vector2(150, 20);
}

std::string KleinCutScene::title() const { return sceneTitle("KleinBottle5"); }

Rotator* KleinCutScene::rotator() { return &kleinRotator; }

void KleinCutScene::draw() {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyRotation();
    surface.kind = 7;
    surface.morph = slider->value;
    // The spine comes first, because buildGrid places its points around the frames that buildSpine
    // fills.
    surface.buildSpine();
    surface.buildGrid();
    surface.draw();
    glPopMatrix();
}
