/*
 * Shows a surface that a slider deforms, with overlay controls choosing what is drawn. The
 * constructor sets up the controls, and draw polls them every frame. The morph value is read once
 * per frame and handed to rim, surface and cross-section alike, so the three stay in the same
 * shape.
 */
#include "scenes/crosscap/CrossCapMorphScene.h"

#include "gl/GlFace.h"

#include <utility>

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/crosscap/CrossCapDrawing.h"
#include "scenes/crosscap/CrossCapMeshes.h"
#include "scenes/crosscap/RimStyleRow.h"
#include "scenes/crosscap/SurfaceStyleRow.h"
#include "texts/VisitorTexts.h"

namespace {

// Index of the last rim item; it has to match the order of the pictures in RimStyleRow::drawItem.
constexpr int rimWithSection = 3;

}  // namespace

CrossCapMorphScene::CrossCapMorphScene(std::string name)
    : Scene(std::move(name)),
      rotator_(0, 110),
      slider_(new Slider),
      surfaceRow_(new SurfaceStyleRow),
      rimRow_(new RimStyleRow),
      dial_(new Dial) {
    slider_->name = "morph";
    overlay().add(slider_);
    slider_->anchor = BottomLeft;
    slider_->offset = Vector2(200, 20);

    surfaceRow_->name = "surface-style";
    overlay().add(surfaceRow_);
    surfaceRow_->anchor = BottomLeft;
    surfaceRow_->offset = Vector2(300, 20);
    surfaceRow_->setSelected(1);

    rimRow_->name = "rim-style";
    overlay().add(rimRow_);
    rimRow_->anchor = BottomLeft;
    rimRow_->offset = Vector2(380, 20);
    rimRow_->setSelected(1);

    dial_->name = "section";
    overlay().add(dial_);
    dial_->anchor = BottomLeft;
    dial_->offset = Vector2(480, 30);
    // Hidden from the start, so that an overlay drawn before the scene is right too.
    updateDialVisibility();
}

std::string CrossCapMorphScene::title() const { return sceneTitle("ProjectivePlane1"); }

Rotator* CrossCapMorphScene::rotator() { return &rotator_; }

void CrossCapMorphScene::updateDialVisibility() { dial_->hidden = rimRow_->selected != rimWithSection; }

void CrossCapMorphScene::draw() {
    morph_ = slider_->value;
    // The selection may have changed since the last frame, so the dial is brought into line before
    // anything is drawn.
    updateDialVisibility();
    glPushMatrix();
    glTranslated(0, 0, -8);
    applyRotation();
    const int rim = rimRow_->selected;
    const int surface = surfaceRow_->selected;
    // Rim modes build on each other: 1 is plain, 2 and 3 are rainbow, and 3 also gets the
    // cross-section below.
    if (rim > 0) drawCrossCapRim(morph_, rim > 1);
    if (surface > 0) drawCrossCapSurface(morph_, surface == 2);
    if (rim == rimWithSection) drawCrossSection(morph_, crossSectionParameter(dial_->angle));
    glPopMatrix();
}
