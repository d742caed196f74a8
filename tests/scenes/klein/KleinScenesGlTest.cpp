/*
 * Draws the Klein bottle scenes and checks, through widget state, polygon counts and pixels read
 * back, that each scene's own control drives what it shows. The tests share one set of scenes and
 * one rotator, so a test that moves a control or turns the rotator puts it back before it ends.
 * The usual path is to set a control, draw the scene, and only then read its surface, the frame or
 * the GL state. The texture checks rely on the label's texture still being bound after its scene
 * is drawn.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/Slider.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/klein/BottleStyleRow.h"
#include "scenes/klein/KleinBottleScene.h"
#include "scenes/klein/KleinCutScene.h"
#include "scenes/klein/KleinLabelScene.h"
#include "scenes/klein/KleinRollScene.h"
#include "scenes/klein/LabelImage.h"
#include "scenes/klein/LabelMipmaps.h"
#include "scenes/klein/LabelPlacement.h"
#include "support/ExpectedTexts.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double pi = 3.141592653589793;

// One of each, built once: constructing a roll scene turns the shared rotator.
struct Scenes {
    KleinRollScene roll;
    KleinBottleScene bottle;
    KleinLabelScene label;
    KleinCutScene cut;
};

Scenes& scenes() {
    static Scenes* s = new Scenes;  // never destroyed: the registry keeps pointers to them
    return *s;
}

}  // namespace

TEST(KleinScenes, NamesTitlesAndControls) {
    TestFrame frame;
    Scenes& s = scenes();
    struct Case {
        Scene* scene;
        const char* name;
        // The control's type differs from scene to scene, so each case brings its own
        // dynamic_cast, which gives null for a widget of another type.
        std::function<bool(Widget*)> isControl;
        Vector2 offset;
    };
    const Case cases[] = {
        {&s.roll, "KleinBottle1", [](Widget* w) { return dynamic_cast<Slider*>(w) != nullptr; }, {200, 20}},
        {&s.bottle, "KleinBottle3", [](Widget* w) { return dynamic_cast<BottleStyleRow*>(w) != nullptr; }, {200, 20}},
        {&s.label, "KleinBottle4", [](Widget* w) { return dynamic_cast<Dial*>(w) != nullptr; }, {100, 20}},
        {&s.cut, "KleinBottle5", [](Widget* w) { return dynamic_cast<Slider*>(w) != nullptr; }, {150, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.scene->name(), c.name);
        EXPECT_EQ(c.scene->title(), expectedTitle(c.name));
        EXPECT_EQ(c.scene->rotator(), &kleinRotator);
        const auto& widgets = c.scene->overlay().widgets();
        ASSERT_EQ(widgets.size(), static_cast<std::size_t>(Overlay::builtInCount + 1));
        // The scene's own control follows the built-in widgets, so it is the last one. The size
        // check before this stops the test if the list is too short for that.
        Widget* control = widgets.back();
        EXPECT_TRUE(c.isControl(control));
        EXPECT_EQ(control->anchor, BottomLeft);
        EXPECT_EQ(control->offset.x, c.offset.x);
        EXPECT_EQ(control->offset.y, c.offset.y);
    }
    EXPECT_EQ(s.roll.slider->value, 0);
    EXPECT_EQ(s.roll.slider->length, 100);
    EXPECT_EQ(s.label.dial->angle, 0);
    EXPECT_EQ(s.bottle.styles->count, 3);
    EXPECT_EQ(s.bottle.styles->spacing, 20);
    EXPECT_EQ(s.bottle.styles->selected, 0);
}

TEST(KleinScenes, RollSceneTurnsTheSharedRotatorAboutTheViewingAxis) {
    // Builds the shared scenes before the snapshot, so that their own roll scene's turn is already
    // in it and only the turn made by the scene below is measured.
    scenes();
    float before[16];
    std::copy(kleinRotator.orientation(), kleinRotator.orientation() + 16, before);
    // Kept alive: the registry holds on to every scene it has seen.
    static KleinRollScene another;
    const float* after = kleinRotator.orientation();
    // orientation = Rz(90) * before: each column (x, y, z) becomes (-y, x, z).
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        // The matrix is stored by columns, so 4 * column + row picks an entry. The fourth column
        // is left out, as only the turn matters here.
        EXPECT_NEAR(after[4 * column + 0], -before[4 * column + 1], 1e-6);
        EXPECT_NEAR(after[4 * column + 1], before[4 * column + 0], 1e-6);
        EXPECT_NEAR(after[4 * column + 2], before[4 * column + 2], 1e-6);
    }
    // Takes back the extra quarter turn, since the other scenes are drawn with this same rotator.
    kleinRotator.rotateAboutAxis(Vector3(0, 0, 1), -90);
}

TEST(KleinScenes, RollSliderRollsThenBends) {
    TestFrame frame;
    KleinRollScene& scene = scenes().roll;
    struct Case {
        double value;
        int kind;
        double morph;
    };
    // The first half of the slider is kind 0 with morph 2 * value, the second half kind 1 with
    // morph 2 * value - 1: 0.8 gives 0.6. At exactly 0.5 the second kind has already begun, with
    // morph 0.
    const Case cases[] = {{0, 0, 0}, {0.25, 0, 0.5}, {0.4999, 0, 0.9998}, {0.5, 1, 0}, {0.8, 1, 0.6}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        scene.slider->setValue(c.value);
        drawSceneView(scene, frame);
        EXPECT_EQ(scene.surface.kind, c.kind);
        EXPECT_NEAR(scene.surface.morph, c.morph, 1e-12);
    }
    // At the right end: the finished bottle, still with its edges.
    scene.slider->setValue(1);
    scene.setupLighting();
    const int withEdges = polygonCount(captureFeedback([&] { scene.draw(); }, 20));
    // A bare surface of kind 2 is the yardstick: whatever the scene draws beyond its polygons must
    // be the edges.
    KleinSurface bottle(2);
    const int surfaceOnly = polygonCount(captureFeedback([&] { bottle.drawSurface(); }, 20));
    EXPECT_GT(withEdges, surfaceOnly);
    scene.slider->setValue(0);
}

TEST(KleinScenes, StyleRowChoosesTheDrawingMode) {
    TestFrame frame;
    KleinBottleScene& scene = scenes().bottle;
    scene.setupLighting();
    int counts[3];
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        scene.styles->setSelected(item);
        counts[item] = polygonCount(captureFeedback([&] { scene.draw(); }, 20));
        EXPECT_EQ(scene.surface.drawMode, item);
    }
    // Multiplied crosswise, so that the ratio 50 to 99 is checked exactly in whole numbers.
    EXPECT_EQ(counts[1] * 99, counts[0] * 50);  // 50 strips of 99
    EXPECT_EQ(counts[2], 2 * counts[0]);        // two passes
    scene.styles->setSelected(0);
}

TEST(KleinScenes, DialSlidesTheLabel) {
    TestFrame frame;
    KleinLabelScene& scene = scenes().label;
    struct Case {
        double angle;
        int row;
        bool flipped;
    };
    // Half a turn of the dial moves the label 50 rows, from 14 to 64. A full turn brings it back
    // to row 14 mirrored, and only the second full turn restores it. Backwards, -0.4 / pi * 50 is
    // about -6.4, and 14 - 6.4 = 7.6 lands in row 7.
    const Case cases[] = {{0, 14, false}, {2 * pi, 14, true}, {4 * pi, 14, false}, {pi, 64, false}, {-0.4, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        scene.dial->setAngle(c.angle);
        drawSceneView(scene, frame);
        const LabelPlacement l = labelPlacement(scene.surface.morph, 100, 50);
        EXPECT_EQ(l.c, c.row);
        EXPECT_EQ(l.flipped, c.flipped);
    }
    scene.dial->setAngle(0);
}

TEST(KleinScenes, LabelShowsOnTheBodyAndShrinksOnTheNeck) {
    TestFrame frame;
    Scenes& s = scenes();
    // The plain glass bottle lies where the labelled one does; what differs is the label.
    s.bottle.styles->setSelected(2);
    drawSceneView(s.bottle, frame);
    const std::vector<Rgb> glass = frame.pixels();
    s.bottle.styles->setSelected(0);
    // Counts the pixels that differ clearly from the plain glass picture, which is the label's
    // visible area at this dial angle.
    auto labelArea = [&](double angle) {
        s.label.dial->setAngle(angle);
        drawSceneView(s.label, frame);
        return pixelsDiffering(frame.pixels(), glass, 60);
    };
    const int body = labelArea(0);
    const int mirrored = labelArea(2 * pi);
    const int neck = labelArea(pi);
    s.label.dial->setAngle(0);
    // Without this lower bound a label that is missing altogether would pass the mirrored
    // comparison, 0 against 0.
    EXPECT_GT(body, 3000);
    EXPECT_NEAR(mirrored, body, body * 0.2);
    EXPECT_LT(neck, body / 3);
}

TEST(KleinScenes, LabelTextureHasEveryMipmapLevel) {
    TestFrame frame;
    drawSceneView(scenes().label, frame);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    // With texture 0 bound, the queries below would describe GL's default texture instead of the
    // label's.
    ASSERT_NE(texture, 0);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // With this filter GL treats a texture as incomplete unless its whole chain of levels is
    // present, hence the check of each level below.
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    const std::vector<LabelImage> levels = mipmapLevels(builtInLabelImage());
    ASSERT_EQ(levels.size(), 10u);
    // Rows are packed without padding, as the buffer below assumes. With GL's default alignment of
    // 4, a level 2 texels wide and 2 high would put its second row at byte 8 and end at 14, past a
    // buffer of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(k), GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(k), GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, levels[k].width) << k;
        EXPECT_EQ(height, levels[k].height) << k;
        std::vector<unsigned char> texels(static_cast<std::size_t>(width) * height * 3);
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(k), GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_EQ(texels, levels[k].pixels) << "level " << k << " is not the one built";
    }
}

TEST(KleinScenes, LabelKeepsItsPlainPictureOnlyWhereItIsDrawnLarge) {
    // Drawn large the label shows what plain bilinear sampling of its picture shows; drawn
    // small its mipmap levels take over.
    struct Case {
        int width, height;
        bool plain;
    };
    const Case cases[] = {{1600, 1200, true}, {800, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TestFrame frame(c.width, c.height);
        drawSceneView(scenes().label, frame);
        const std::vector<Rgb> mipmapped = frame.pixels();
        // Starts at a value other than the expected one, so a query that writes nothing fails the
        // check.
        GLfloat bias = 1;
        glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, &bias);
        // The bias belongs to the texture unit, not to the texture, so one left set would shift
        // the levels of whatever is textured next.
        EXPECT_EQ(bias, 0) << "the label's level bias is left set";
        // GL_LINEAR samples level 0 alone, which gives the plain picture to compare with. It acts
        // on the bound texture, so it must come after the label has been drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        drawSceneView(scenes().label, frame);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        const int differing = pixelsDiffering(frame.pixels(), mipmapped, 0);
        if (c.plain)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, 5000);
    }
}

TEST(KleinScenes, CutSliderSeparatesThenFlattens) {
    TestFrame frame;
    // Fetching the scene through scenes() also builds the roll scene, whose turn of the shared
    // rotator decides which way the halves part on the screen.
    KleinCutScene& scene = scenes().cut;
    int box[4];
    const Rgb background{9, 48, 75};
    std::vector<int> widths;
    for (double v : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(v);
        scene.slider->setValue(v);
        drawSceneView(scene, frame);
        EXPECT_EQ(scene.surface.kind, 7);
        EXPECT_EQ(scene.surface.morph, v);
        // Even at slider 1, where cutInTwoStage gives a cut of 1, the surface's own cut must read
        // 0 once the draw is over.
        EXPECT_EQ(scene.surface.cut, 0);
        // Stops the test if nothing but background was drawn, as box would then hold no usable
        // bounds.
        ASSERT_TRUE(frame.boundsOfOther(background, 8, box));
        widths.push_back(box[1] - box[0]);
    }
    // Turned 90 degrees about the view axis, the halves part sideways on the screen.
    EXPECT_GT(widths[1], widths[0] * 3 / 2);
    scene.slider->setValue(0);
}
