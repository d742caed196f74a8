/*
 * Tests the scene and its morph slider through layout, hit testing and pointer input, without
 * drawing a frame. Most tests share one cube scene through the fixture, which puts the slider back
 * to a known state each time. Pointer tests follow the order press, drag, release, and compare the
 * slider's value with whole pixels of its track.
 */
#include "scenes/polyhedra/DualPolyhedraScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/SceneCatalogue.h"
#include "scenes/polyhedra/MorphSlider.h"

namespace {

// Scenes stay registered for the whole run, so they are built once and never destroyed.
DualPolyhedraScene& cubeScene() {
    // Allocated on first use and shared by every fixture test, so changes to the slider outlive a
    // single test.
    static DualPolyhedraScene* scene = new DualPolyhedraScene(
        "fixture cube", cubeKind, cubeFaceColours, cubeVertexColours, "Cubo / ottaedro", 15);
    return *scene;
}

class DualPolyhedraSceneTest : public testing::Test {
protected:
    DualPolyhedraSceneTest() : scene(cubeScene()), slider(*scene.morphSlider()) {
        scene.overlay().layout(800, 600);
        // Ends a grab left by an earlier test; the one with the missing pointer position finishes
        // while still pressed.
        slider.release({0, 0});
        slider.setValue(0.5);
    }
    DualPolyhedraScene& scene;
    MorphSlider& slider;
};

TEST_F(DualPolyhedraSceneTest, ConstructionFixesTitleRotatorAndGeometry) {
    EXPECT_EQ(scene.name(), "fixture cube");
    EXPECT_EQ(scene.title(), "Cubo / ottaedro");
    // Compared by address: the scene uses the global rotator itself, not a copy.
    EXPECT_EQ(scene.rotator(), &polyhedraRotator);
    EXPECT_EQ(scene.gridResolution(), 15);
    ASSERT_NE(scene.geometry().subdivision, nullptr);
    // Eight pieces for each of the cube's six faces.
    EXPECT_EQ(scene.geometry().subdivision->faceCount(), 48);
}

TEST_F(DualPolyhedraSceneTest, SliderIsTheSceneControlAlongTheBottom) {
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    // The scene adds exactly one widget to the built-in ones. Fatal, as back() needs a non-empty
    // list.
    ASSERT_EQ(static_cast<int>(widgets.size()), Overlay::builtInCount + 1);
    EXPECT_EQ(widgets.back(), &slider);
    EXPECT_EQ(slider.anchor, BottomLeft);
    EXPECT_EQ(slider.position.x, 350);
    EXPECT_EQ(slider.position.y, 20);
    EXPECT_EQ(slider.length, 400);
    // Position gives the middle of the track: 350 - 400 / 2 = 150. The right end is the last pixel
    // included, 150 + 400 - 1 = 549.
    EXPECT_EQ(slider.left(), 150);
    EXPECT_EQ(slider.right(), 549);
    EXPECT_EQ(slider.minimum, 0);
    EXPECT_EQ(slider.maximum, 1);
}

TEST(MorphSlider, StartsInTheMiddle) {
    const MorphSlider fresh;
    EXPECT_EQ(fresh.value, 0.5);
    EXPECT_EQ(fresh.length, 400);
}

TEST_F(DualPolyhedraSceneTest, HitTestPrefersTheSliderOverTheRotator) {
    struct Case { const char* where; Vector2 point; bool slider; };
    // Whatever misses the slider goes to the rotator, even an empty corner, so the result here is
    // never null.
    const Case cases[] = {{"knob", {349, 25}, true},        {"left end", {145, 20}, true},
                          {"right end", {559, 15}, true},   {"model", {400, 300}, false},
                          {"empty corner", {780, 580}, false}, {"above the knob's reach", {349, 51}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Interactive* target = scene.hitTest(c.point);
        if (c.slider)
            EXPECT_EQ(target, static_cast<Interactive*>(&slider));
        else
            EXPECT_EQ(target, static_cast<Interactive*>(&polyhedraRotator));
    }
}

// The value the slider shows at a whole pixel of its track (150 to 549).
double valueAt(int pixel) { return (pixel - 150) / 399.0; }

TEST_F(DualPolyhedraSceneTest, DragSnapsTheKnobOntoTheMarks) {
    struct Step { double pointerX; int knob; };  // knob: the pixel whose value the slider then holds
    // A press within 10 pixels of the knob (at 349 for 0.5) grabs it where it is; any
    // other press first moves it under the pointer.
    struct Case { const char* name; double pressX; double valueAfterPress; std::vector<Step> drags; };
    // The marks are pixels 250, 350 and 450, and they attract the knob from less than 10 pixels
    // away: 341 snaps to 350, 340 stays. In the offset case the press at 355 holds a knob at 349,
    // so dragging to 300 gives 300 - 6 = 294, while the next drag to 262 gives 262. In the
    // left-end case, 100 pins the knob at 150 and going on to 110 moves it to 160.
    const Case cases[] = {
        {"onto the middle from the left", 349, 0.5, {{345, 350}}},
        {"nine pixels short of the middle still snaps", 349, 0.5, {{341, 350}}},
        {"ten pixels short does not", 349, 0.5, {{340, 340}}},
        {"onto the first quarter", 200, valueAt(200), {{241, 250}, {255, 250}, {259, 250}, {260, 260}}},
        {"onto the third quarter from the right", 470, valueAt(470), {{459, 450}, {441, 450}, {440, 440}}},
        {"stays in the middle while the pointer is within ten pixels", 300, valueAt(300),
         {{343, 350}, {347, 350}, {352, 350}, {359, 350}, {361, 361}, {339, 339}}},
        {"a grab beside the knob keeps its offset on the first drag only", 355, 0.5,
         {{300, 294}, {262, 262}, {259, 250}}},
        {"pinned at the left end, the knob moves back at once", 349, 0.5, {{100, 150}, {110, 160}}},
        {"pinned at the right end, likewise", 349, 0.5, {{700, 549}, {690, 539}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs the knob at 349 for its grab to work out. The exact place is 150 + 0.5
        // * 399 = 349.5, between two pixels.
        slider.setValue(0.5);
        slider.press({c.pressX, 20});
        EXPECT_DOUBLE_EQ(slider.value, c.valueAfterPress);
        for (const Step& step : c.drags) {
            SCOPED_TRACE(step.pointerX);
            slider.drag({step.pointerX, 22});
            EXPECT_NEAR(slider.value, valueAt(step.knob), 1e-12);
            EXPECT_EQ(slider.knobX(slider.value), step.knob);
        }
        slider.release({0, 0});
    }
}

TEST_F(DualPolyhedraSceneTest, SnappedValuesAreCloseToTheStageBoundaries) {
    struct Case { double pointerX; double value; };
    // With 399 steps the marks miss the exact quarters slightly: 100 / 399 is about 0.2506 and 200
    // / 399 about 0.5013. The value is not reset between cases, but each press lands far enough
    // from the previous knob to move it.
    const Case cases[] = {{252, 100.0 / 399}, {348, 200.0 / 399}, {455, 300.0 / 399}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerX);
        slider.press({c.pointerX, 20});
        slider.drag({c.pointerX, 20});
        EXPECT_NEAR(slider.value, c.value, 1e-12);
        slider.release({0, 0});
    }
}

TEST_F(DualPolyhedraSceneTest, DragWithoutAPointerPositionChangesNothing) {
    slider.press({349, 20});
    slider.drag({std::nan(""), 20});
    // Exactly 0.5, not the snapped 200 / 399, shows that the NaN drag was ignored altogether. The
    // grab survives it, as the next drag still moves the knob.
    EXPECT_EQ(slider.value, 0.5);
    slider.drag({345, 20});
    EXPECT_DOUBLE_EQ(slider.value, valueAt(350));
}

// Kind 7 matches no solid. Construction must still succeed, with a null subdivision and the title
// kept.
TEST(DualPolyhedraScene, UnknownSolidGivesAnEmptyScene) {
    static DualPolyhedraScene* scene =
        new DualPolyhedraScene("fixture nothing", 7, cubeFaceColours, cubeVertexColours, "niente", 5);
    EXPECT_EQ(scene->geometry().subdivision, nullptr);
    EXPECT_EQ(scene->title(), "niente");
}

}  // namespace
