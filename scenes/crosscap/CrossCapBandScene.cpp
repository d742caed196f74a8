/*
 * Draws a Moebius band and the tube along its edge, both sized by one slider value that draw reads
 * afresh each time, while a style row decides whether and how the band appears.
 */
#include "scenes/crosscap/CrossCapBandScene.h"

#include "gl/GlFace.h"

#include "geom/GlHelpers.h"
#include "overlay/Slider.h"
#include "scenes/crosscap/CrossCapDrawing.h"
#include "scenes/crosscap/SurfaceStyleRow.h"
#include "texts/VisitorTexts.h"

CrossCapBandScene::CrossCapBandScene()
    : Scene("ProjectivePlane2"), rotator_(160, 30), slider_(new Slider), styleRow_(new SurfaceStyleRow) {
    slider_->name = "grow";
    overlay().add(slider_);
    slider_->anchor = BottomLeft;
    slider_->offset = Vector2(200, 30);

    styleRow_->name = "surface-style";
    overlay().add(styleRow_);
    styleRow_->anchor = BottomLeft;
    styleRow_->offset = Vector2(300, 30);
    // Starts on solid: draw takes 0 as no band, 1 as solid and anything higher as striped.
    styleRow_->setSelected(1);
}

std::string CrossCapBandScene::title() const { return sceneTitle("ProjectivePlane2"); }

Rotator* CrossCapBandScene::rotator() { return &rotator_; }

void CrossCapBandScene::draw() {
    glPushMatrix();
    // Coming before the rotation, this keeps the model turning about its own origin, 8 units away
    // and within the base projection's depth range of 1 to 20.
    glTranslated(0, 0, -8);
    applyRotation();
    // A pale lilac edge tube, then the band in violet.
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.5, 0.5, 0.5, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.8, 0.8, 0.9, 1);
    const double edge = edgeFor(slider_->value);
    drawBandEdge(edge);
    // Replaces only the ambient and diffuse colour; the specular and shininess set for the tube
    // carry over to the band.
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 200 / 255.0, 20 / 255.0, 250 / 255.0, 1);
    const int style = styleRow_->selected;
    if (style > 0) drawBand(edge, style != 1);
    glPopMatrix();
}
