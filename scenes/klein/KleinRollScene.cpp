/*
 * Maps one slider onto two successive deformations, rebuilding the surface from it before each
 * draw.
 */
#include "scenes/klein/KleinRollScene.h"

#include "gl/GlFace.h"

#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"

KleinRollScene::KleinRollScene() : Scene("KleinBottle1"), surface(0), slider(new Slider) {
    slider->name = "roll";
    overlay().add(slider);
    slider->anchor = BottomLeft;
    slider->offset = Vector2(200, 20);
    // The rotator is shared, so every Klein scene starts with the bottle turned like this.
    kleinRotator.rotateAboutAxis(Vector3(0, 0, 1), 90);
}

std::string KleinRollScene::title() const { return sceneTitle("KleinBottle1"); }

Rotator* KleinRollScene::rotator() { return &kleinRotator; }

void KleinRollScene::applySlider(KleinSurface& s, double v) {
    // A value of 0.25 gives kind 0 at morph 0.5, and 0.75 gives kind 1 at morph 0.5. At 0.5 the
    // motion does not jump, since kind 1 at morph 0 starts from the closed, straight tube that
    // kind 0 ends with.
    if (v < 0.5) {
        s.kind = 0;
        s.morph = 2 * v;
    } else {
        s.kind = 1;
        s.morph = 2 * v - 1;
    }
    s.buildSpine();
    s.buildGrid();
}

void KleinRollScene::draw() {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyRotation();
    applySlider(surface, slider->value);
    surface.draw();
    glPopMatrix();
}
