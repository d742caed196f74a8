/*
 * Connects three overlay controls to the ring drawing. The constructor creates them, hands them to
 * the overlay and keeps pointers; draw reads their current values on every call, so the scene
 * needs no notice when one moves.
 */
#include "scenes/ring/BraidedRingScene.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/ring/RingDrawing.h"
#include "texts/VisitorTexts.h"

BraidedRingScene::BraidedRingScene()
    : Scene("ring"), rotator_(), bandSlider_(new Slider), edgeSlider_(new Slider), phaseDial_(new Dial) {
    bandSlider_->name = "band";
    overlay().add(bandSlider_);
    bandSlider_->anchor = BottomLeft;
    bandSlider_->offset = Vector2(150, 60);

    edgeSlider_->name = "edge";
    overlay().add(edgeSlider_);
    edgeSlider_->anchor = BottomLeft;
    edgeSlider_->offset = Vector2(150, 20);

    phaseDial_->name = "phase";
    overlay().add(phaseDial_);
    phaseDial_->anchor = BottomLeft;
    phaseDial_->offset = Vector2(250, 20);
}

std::string BraidedRingScene::title() const { return sceneTitle("ring"); }

Rotator* BraidedRingScene::rotator() { return &rotator_; }

void BraidedRingScene::draw() {
    glEnable(GL_LIGHT0);
    glPushMatrix();
    // The translation comes before the rotation, so the ring turns about its own centre and not
    // about the eye.
    glTranslated(0, 0, -10);
    applyRotation();
    // The dial's angle is never wrapped; a non-finite one (set from outside) would put NaN in every vertex.
    const double phase = std::isfinite(phaseDial_->angle) ? phaseDial_->angle : 0;
    // The two cuts are independent: band at 1 with edge at 0 leaves the whole tube alone.
    drawRing(phase, bandSlider_->value, edgeSlider_->value);
    glPopMatrix();
}
