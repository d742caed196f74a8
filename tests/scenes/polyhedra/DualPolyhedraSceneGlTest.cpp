// The dual polyhedra scenes drawn into an offscreen frame as the viewer draws
// them, read back pixel by pixel.
#include "scenes/polyhedra/DualPolyhedraScene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "overlay/BackgroundColorEditor.h"
#include "scenes/polyhedra/MorphSlider.h"
#include "support/GlTestSupport.h"

namespace {

struct SceneCase {
    const char* name;
    DualPolyhedraScene* scene;
};

// Built once: the registry keeps every scene it has seen, so these live for the whole run.
const std::vector<SceneCase>& scenes() {
    static DualPolyhedraScene tetrahedron("gl tetra", tetrahedronKind, tetrahedronFaceColours,
                                          tetrahedronVertexColours, "Tetraedro / tetraedro", 20);
    static DualPolyhedraScene cube("gl cube", cubeKind, cubeFaceColours, cubeVertexColours, "Cubo / ottaedro", 15);
    static DualPolyhedraScene icosahedron("gl ico", icosahedronKind, icosahedronFaceColours, icosahedronVertexColours,
                                          "Icosaedro / dodecaedro", 9);
    static const std::vector<SceneCase> all = {
        {"tetrahedron", &tetrahedron}, {"cube", &cube}, {"icosahedron", &icosahedron}};
    return all;
}

Rgb background() { return {backgroundColor[0], backgroundColor[1], backgroundColor[2]}; }

// The scene made current at 800 x 600, then one 3D frame at morph parameter t.
void render(DualPolyhedraScene& scene, TestFrame& frame, double t) {
    scene.setupProjection(800, 600);
    scene.setupLighting();
    scene.overlay().layout(800, 600);
    scene.morphSlider()->setValue(t);
    scene.clear();
    scene.draw();
    frame.capture();
}

// A sphere of radius 2 at distance 6 under a 45-degree perspective, 600 pixels high:
// its outline is a circle of radius 300 tan(asin(1/3)) / tan(22.5 degrees) about the centre.
const double sphereRadiusPx = 300 * std::tan(std::asin(1.0 / 3)) / std::tan(M_PI / 8);

TEST(DualPolyhedraSceneGl, SettingUpLightingStartsAtTheWhiteSphere) {
    TestFrame frame;
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        c.scene->morphSlider()->setValue(0.1);
        c.scene->setupLighting();
        EXPECT_EQ(c.scene->morphSlider()->value, 0.5);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    }
}

TEST(DualPolyhedraSceneGl, DrawingLeavesMatricesAndErrorsAsTheyWere) {
    TestFrame frame;
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        GLint before = 0, after = 0;
        firstGlError();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        render(*c.scene, frame, 0.3);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(after, before);
        EXPECT_EQ(firstGlError(), 0u);
    }
}

TEST(DualPolyhedraSceneGl, SphereStagesFillAClosedDiscOfTheSphereSize) {
    TestFrame frame;
    for (const SceneCase& c : scenes()) {
        for (double t : {0.25, 0.5, 0.75}) {
            SCOPED_TRACE(testing::Message() << c.name << " t " << t);
            render(*c.scene, frame, t);
            int box[4];
            ASSERT_TRUE(frame.boundsOfOther(background(), 2, box));
            // The outline stands 0.01 proud of the sphere, so the disc may be a pixel or two wider.
            EXPECT_NEAR((box[1] - box[0]) / 2.0, sphereRadiusPx, 3);
            EXPECT_NEAR((box[3] - box[2]) / 2.0, sphereRadiusPx, 3);
            EXPECT_NEAR((box[0] + box[1]) / 2.0, 400, 2);
            EXPECT_NEAR((box[2] + box[3]) / 2.0, 300, 2);
            // A crack between patches would let the background through inside the disc.
            int holes = 0;
            for (int y = 300 - 250; y <= 300 + 250; y += 2)
                for (int x = 400 - 250; x <= 400 + 250; x += 2) {
                    if (std::hypot(x - 400, y - 300) > sphereRadiusPx - 4) continue;
                    const Rgb p = frame.pixel(x, y);
                    holes += std::abs(p[0] - backgroundColor[0]) <= 2 && std::abs(p[1] - backgroundColor[1]) <= 2 &&
                             std::abs(p[2] - backgroundColor[2]) <= 2;
                }
            EXPECT_EQ(holes, 0);
        }
    }
}

TEST(DualPolyhedraSceneGl, SolidAndDualStayInsideTheSphere) {
    TestFrame frame;
    for (const SceneCase& c : scenes()) {
        for (double t : {0.0, 0.1, 0.9, 1.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " t " << t);
            render(*c.scene, frame, t);
            int box[4];
            ASSERT_TRUE(frame.boundsOfOther(background(), 2, box));
            EXPECT_GE(box[0], 400 - sphereRadiusPx - 3);
            EXPECT_LE(box[1], 400 + sphereRadiusPx + 3);
            EXPECT_GE(box[2], 300 - sphereRadiusPx - 3);
            EXPECT_LE(box[3], 300 + sphereRadiusPx + 3);
            // The solids are visibly smaller than the sphere at their flat ends.
            if (t == 0.0 || t == 1.0) {
                EXPECT_LT(box[1] - box[0], 2 * sphereRadiusPx - 6);
            }
        }
    }
}

TEST(DualPolyhedraSceneGl, WhiteSphereIsLitAndOutlined) {
    TestFrame frame;
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.name);
        render(*c.scene, frame, 0.5);
        // Lit from the front: far brighter than the ambient light alone would make it.
        int bright = 0, dark = 0;
        for (int y = 200; y <= 400; y += 2)
            for (int x = 300; x <= 500; x += 2) {
                const Rgb p = frame.pixel(x, y);
                const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                EXPECT_LE(spread, 3) << x << "," << y;  // white light on a white surface stays grey
                bright += p[0] > 200;
                dark += p[0] < 60;
            }
        EXPECT_GT(bright, 101 * 101 * 8 / 10);
        EXPECT_GT(dark, 20) << "the outlines should show";
    }
}

TEST(DualPolyhedraSceneGl, CubeFrontFaceShowsItsColour) {
    // The z = +1 face, palette 0 (orange), faces the viewer, flat at t = 0 and rounded at 0.25.
    TestFrame frame;
    DualPolyhedraScene& cube = *scenes()[1].scene;
    render(cube, frame, 0);
    const Rgb front = frame.pixel(400, 280);
    EXPECT_GT(front[0], front[1]);
    EXPECT_GT(front[1], front[2]);
    EXPECT_GT(front[0], 150);
    render(cube, frame, 0.25);
    const Rgb sphere = frame.pixel(400, 280);
    EXPECT_GT(sphere[0], sphere[1]);
    EXPECT_GT(sphere[1], sphere[2]);
}

}  // namespace
