/*
 * Ties one solid's morph to a slider. The constructor builds the geometry once for the given kind;
 * draw then reads the slider's current value and passes it on with the geometry and both colour
 * tables, so moving the slider rebuilds nothing here.
 */
#include "scenes/polyhedra/DualPolyhedraScene.h"

#include "gl/GlFace.h"

#include <utility>

#include "scenes/SceneCatalogue.h"
#include "texts/VisitorTexts.h"
#include "scenes/polyhedra/MorphDrawing.h"
#include "scenes/polyhedra/MorphSlider.h"

// The colour tables are kept as bare pointers, not copied.
DualPolyhedraScene::DualPolyhedraScene(std::string name, SolidKind kind, const int* faceColours,
                                       const int* vertexColours, std::string title, int gridResolution)
    : Scene(std::move(name)),
      faceColours_(faceColours),
      vertexColours_(vertexColours),
      title_(std::move(title)),
      gridResolution_(gridResolution) {
    slider_ = new MorphSlider;
    slider_->name = "morph";
    overlay().add(slider_);
    slider_->anchor = BottomLeft;
    slider_->offset = Vector2(350, 20);
    slider_->setValue(0.5);
    geometry_ = buildMorphGeometry(kind);
}

std::string DualPolyhedraScene::title() const { return sceneTitle(name(), title_); }

void DualPolyhedraScene::setupLighting() {
    Scene::setupLighting();
    slider_->setValue(0.5);
}

void DualPolyhedraScene::draw() {
    const double t = slider_->value;
    glPushMatrix();
    // The translation comes before the rotation so that the model turns about its own centre; the
    // other way round it would swing about the eye.
    glTranslated(0, 0, -6);
    applyRotation();
    drawMorphGeometry(geometry_, t, faceColours_, vertexColours_, gridResolution_);
    glPopMatrix();
}

Rotator* DualPolyhedraScene::rotator() { return &polyhedraRotator; }
