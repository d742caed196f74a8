// The cross-cap scenes' surfaces close where their parameters wrap round:
// no pinhole of background or of the far side shows on the seam v = 0 of
// the morphing surface and of the band, where the rim tube meets itself, nor
// on the band's core circle, where the sheets at v and v + 1/2 meet, from any
// side and at any size. (The tubes' own lengthwise seams are left to the mesh
// test: seen from the side, a tube's outline runs along them.)
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geom/Clock.h"
#include "overlay/Slider.h"
#include "scenes/crosscap/CrossCapMeshes.h"
#include "scenes/crosscap/CrossCapSurfaces.h"
#include "scenes/crosscap/CrossCapTestScenes.h"
#include "scenes/crosscap/RimStyleRow.h"
#include "scenes/crosscap/SurfaceStyleRow.h"
#include "support/GlTestSupport.h"
#include "support/Pinholes.h"

namespace {

// Before the seams were welded, each of them showed pinholes at some slider value and size.
const std::vector<SeamView> views = {{0, 0}, {0, 90}, {0, -90}, {30, 60}, {60, 210}, {45, 20}};

// The model-view matrix of both scenes' models: moved away, turned by the scene's rotator.
std::array<double, 16> modelFrame(Rotator& rotator) {
    glPushMatrix();
    glLoadIdentity();
    glTranslated(0, 0, -8);
    glMultMatrixf(rotator.orientation());
    const std::array<double, 16> m = currentModelView();
    glPopMatrix();
    return m;
}

std::vector<SeamLine> morphSeams(double m, Rotator& rotator) {
    const std::array<double, 16> frame = modelFrame(rotator);
    std::vector<Vector3> column;
    for (int j = 0; j <= 29; ++j) column.push_back(crossCapPoint(j / 29.0, 0, m));
    // Round the rim tube where its last ring meets its first.
    const QuadStrip first = crossCapRimStrips(m).front();
    std::vector<Vector3> ring;
    for (std::size_t k = 1; k < first.size(); k += 2) ring.push_back(first[k].point);
    return {{column, frame}, {ring, frame}};
}

std::vector<SeamLine> bandSeams(double edge, Rotator& rotator) {
    const std::array<double, 16> frame = modelFrame(rotator);
    std::vector<Vector3> column, core;
    for (int j = 0; j <= 40; ++j) column.push_back(bandPoint(std::min(j * 0.025, edge), 0));
    for (int k = 0; k <= 92; ++k) core.push_back(bandPoint(0, k / 92.0));
    return {{column, frame}, {core, frame}};
}

}  // namespace

TEST(CrossCapSeam, MorphingSurfaceShowsNothingThroughItsSeam) {
    Clock::freeze(1000);
    CrossCapMorphScene& scene = morphScene();
    scene.surfaceRow().setSelected(1);
    scene.rimRow().setSelected(1);
    // From the Moebius strip to the cross-cap; near 0.75 the rim's binormal comes back turned over.
    for (double v : {0.0, 0.75, 1.0}) {
        scene.slider().setValue(v);
        expectNoSeamPinholes(scene, views, [&] { return morphSeams(v, *scene.rotator()); },
                             "ProjectivePlane1 at slider " + std::to_string(v));
    }
    scene.slider().setValue(0);
    Clock::release();
}

TEST(CrossCapSeam, BandShowsNothingThroughItsSeamOrItsCoreCircle) {
    Clock::freeze(1000);
    CrossCapBandScene& scene = bandScene();
    scene.styleRow().setSelected(1);
    // The edge close to the core circle, and halfway out.
    for (double v : {0.0, 0.5}) {
        scene.slider().setValue(v);
        expectNoSeamPinholes(scene, views, [&] { return bandSeams(CrossCapBandScene::edgeFor(v), *scene.rotator()); },
                             "ProjectivePlane2 at slider " + std::to_string(v));
    }
    scene.slider().setValue(0);
    Clock::release();
}
