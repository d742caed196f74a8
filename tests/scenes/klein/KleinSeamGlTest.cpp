// The closed bottle shows no pinholes along the seam where the tube's end is
// glued to its start: neither the background nor the bottle's inside shows
// through, from any side and at any size, nor along the seams of its halves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "overlay/Slider.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/klein/BottleStyleRow.h"
#include "scenes/klein/KleinBottleScene.h"
#include "scenes/klein/KleinCutScene.h"
#include "scenes/klein/KleinDrawingMath.h"
#include "support/GlTestSupport.h"
#include "support/Pinholes.h"

namespace {

constexpr double cutSeparation = 2.65;

// Views of the bottle: degrees about the vertical screen axis, then about the horizontal one.
// Before the seam was welded, each of them showed pinholes in some scene at some size.
const std::vector<SeamView> bottleViews = {{0, 0}, {0, 90}, {0, -90}, {90, 0}, {-90, 0}, {30, 60}, {150, -60}, {120, 300}};
// The halves are open along their cut; seen edge-on there, a pixel between two layers of a half
// can show what lies behind it, whichever way the seam is drawn. These views keep clear of that.
const std::vector<SeamView> halfViews = {{0, 0}, {0, 90}, {0, -90}, {90, 0}, {120, 300}};

// The model-view matrix of the bottle inside the scene's draw: moved away, turned by the
// rotator, then half a turn about x (kinds 2 and 7).
void loadBottleFrame() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -10);
    glMultMatrixf(kleinRotator.orientation());
    glRotated(180, 1, 0, 0);
}

// The first ring of a grid, to which the last ring is glued; mirror -1 reflects it through z = 0.
std::vector<Vector3> firstRing(const KleinSurface& s, double mirror) {
    std::vector<Vector3> ring;
    for (int i = 0; i < s.columns; ++i) {
        const Vector3& p = s.position(i, 0);
        ring.push_back(Vector3(p.x, p.y, mirror * p.z));
    }
    return ring;
}

std::vector<SeamLine> bottleSeams(const KleinSurface& s) {
    glPushMatrix();
    loadBottleFrame();
    std::vector<SeamLine> seams{{firstRing(s, 1), currentModelView()}};
    glPopMatrix();
    return seams;
}

// The seam rings of the cut scene at a slider value, one per half, where drawCutInTwo draws them.
std::vector<SeamLine> cutSceneSeams(double sliderValue) {
    const CutStage stage = cutInTwoStage(sliderValue);
    KleinSurface s(7);
    s.morph = sliderValue;
    s.cut = stage.cut;
    s.buildSpine();
    s.buildGrid();
    std::vector<SeamLine> seams;
    glPushMatrix();
    loadBottleFrame();
    glTranslated(0, -cutSeparation * stage.k, 0);
    seams.push_back({firstRing(s, 1), currentModelView()});
    if (stage.k > 0) {
        glTranslated(0, cutSeparation, 0);
        glRotated(180 * stage.k, 1, 0, 0);
        glTranslated(0, -cutSeparation, 0);
        seams.push_back({firstRing(s, -1), currentModelView()});
    }
    glPopMatrix();
    return seams;
}

}  // namespace

TEST(KleinSeam, SolidBottleShowsNothingThroughItsSeam) {
    static KleinBottleScene* bottle = new KleinBottleScene;  // registered for good: never destroyed
    bottle->styles->setSelected(0);
    expectNoSeamPinholes(*bottle, bottleViews, [] { return bottleSeams(bottle->surface); }, "KleinBottle3");
}

TEST(KleinSeam, HalvesShowNothingThroughTheirSeams) {
    static KleinCutScene* cut = new KleinCutScene;
    // Half tubes moving apart, then half-flattened bands.
    for (double v : {0.25, 0.75}) {
        cut->slider->setValue(v);
        expectNoSeamPinholes(*cut, halfViews, [v] { return cutSceneSeams(v); },
                             "KleinBottle5 at slider " + std::to_string(v));
    }
    cut->slider->setValue(0);
}
