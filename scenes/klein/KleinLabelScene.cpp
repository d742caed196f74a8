/*
 * Turns the dial's angle into the label's position, then rebuilds and draws the bottle each frame.
 */
#include "scenes/klein/KleinLabelScene.h"

#include "gl/GlFace.h"

#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"

// Kind 4 mirrors the spine in x and keeps the finished shape, leaving morph free to carry the
// label position.
KleinLabelScene::KleinLabelScene() : Scene("KleinBottle4"), surface(4), dial(new Dial) {
    dial->name = "label-position";
    overlay().add(dial);
    dial->anchor = BottomLeft;
    dial->offset = Vector2(100, 20);
}

std::string KleinLabelScene::title() const { return sceneTitle("KleinBottle4"); }

Rotator* KleinLabelScene::rotator() { return &kleinRotator; }

double KleinLabelScene::morphForAngle(double angle) {
    // 1 / (4 pi): one unit of morph takes the label twice along the bottle.
    return angle * 0.07957747154594767 + 0.07;
}

void KleinLabelScene::draw() {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyRotation();
    surface.morph = morphForAngle(dial->angle);
    surface.buildSpine();
    surface.buildGrid();
    surface.draw();
    glPopMatrix();
}
