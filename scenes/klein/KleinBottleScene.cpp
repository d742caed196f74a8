/*
 * Draws the finished bottle in the style picked in the overlay row, whose selected index is passed
 * straight on as the surface's draw mode.
 */
#include "scenes/klein/KleinBottleScene.h"

#include "gl/GlFace.h"

#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"

// Kind 2 leaves every phase of the spine at its final value, so morph does not alter the shape.
KleinBottleScene::KleinBottleScene() : Scene("KleinBottle3"), surface(2), styles(new BottleStyleRow) {
    styles->name = "bottle-style";
    overlay().add(styles);
    styles->anchor = BottomLeft;
    styles->offset = Vector2(200, 20);
}

std::string KleinBottleScene::title() const { return sceneTitle("KleinBottle3"); }

Rotator* KleinBottleScene::rotator() { return &kleinRotator; }

void KleinBottleScene::draw() {
    glPushMatrix();
    glTranslated(0, 0, -10);
    applyRotation();
    // The bottle rebuilds itself inside draw.
    surface.drawMode = styles->selected;
    surface.draw();
    glPopMatrix();
}
