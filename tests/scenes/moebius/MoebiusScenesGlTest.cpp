/*
 * Drives the Moebius scenes through their own widgets, renders them with OpenGL and compares the
 * strip's values and the pixels with numbers worked out by hand. The scene objects live for the
 * whole program and are shared between tests, so a test that moves a slider, turns a dial or
 * changes the wheel list puts the starting state back at its end. The clock is frozen during a
 * test, which makes wheel positions exact. Pictures go through render and are then read from a
 * TestFrame, while the click tests lay out the overlay themselves and press whatever hitTest
 * returns.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "geom/Clock.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/PushButton.h"
#include "overlay/Slider.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/moebius/AddWheelButton.h"
#include "scenes/moebius/MiddleStyleRow.h"
#include "scenes/moebius/MoebiusBendScene.h"
#include "scenes/moebius/MoebiusCutScene.h"
#include "scenes/moebius/MoebiusSlideScene.h"
#include "scenes/moebius/MoebiusThreeCutScene.h"
#include "scenes/moebius/MoebiusWheelScene.h"
#include "scenes/moebius/RemoveAllWheelsButton.h"
#include "scenes/moebius/RemoveOldestWheelButton.h"
#include "scenes/moebius/StripStyleRow.h"
#include "support/ExpectedTexts.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double pi = 3.141592653589793;

// Scenes register by name and stay registered, so each is built once for the whole program.
MoebiusBendScene& bendScene() {
    static MoebiusBendScene s;
    return s;
}
MoebiusWheelScene& wheelScene() {
    static MoebiusWheelScene s;
    return s;
}
MoebiusCutScene& cutScene() {
    static MoebiusCutScene s;
    return s;
}
MoebiusSlideScene& slideScene() {
    static MoebiusSlideScene s;
    return s;
}
MoebiusThreeCutScene& threeCutScene() {
    static MoebiusThreeCutScene s;
    return s;
}

// The scene's own widgets, after the overlay's built-in ones.
std::vector<Widget*> ownWidgets(MoebiusScene& s) {
    // The result holds copies of the pointers, not of the widgets, so changing one through it
    // changes the shared scene. The scene must hold at least builtInCount widgets, or the range
    // would start past the end.
    const std::vector<Widget*>& all = s.overlay().widgets();
    return {all.begin() + Overlay::builtInCount, all.end()};
}

// Draws the scene as the viewer does (3D view, then the overlay in pixels) and reads the frame.
void render(MoebiusScene& s, TestFrame& frame) {
    const int w = frame.frame().width(), h = frame.frame().height();
    s.setupProjection(w, h);
    s.setupLighting();
    // Anchored widgets get their pixel places from the frame size, so the layout has to come
    // before the overlay is drawn.
    s.overlay().layout(w, h);
    s.clear();
    s.draw();
    // The 3D projection is pushed and later popped, so the pixel projection for the overlay does
    // not outlast this frame. One unit is one pixel, with y counted upwards from the bottom edge.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    s.overlay().draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    frame.capture();
}

const Rgb background = {9, 48, 75};

// Non-background pixels above the controls' strip at the bottom.
int modelPixels(const TestFrame& frame) {
    // The logo lies above this strip too and is counted with the model, so callers compare two
    // counts or use a threshold and do not expect zero.
    return frame.countWhere([](int, int y, const Rgb& c) { return y >= 60 && !nearRgb(c, background, 3); });
}

class MoebiusScenes : public testing::Test {
protected:
    // Wheel positions depend on the time, so each test starts from a clock standing at 0 and moves
    // it by hand where it needs to.
    void SetUp() override { Clock::freeze(0); }
    void TearDown() override {
        Clock::release();
        EXPECT_EQ(firstGlError(), 0u);
    }
};

// [SECTION] Construction

TEST_F(MoebiusScenes, NamesTitlesModesAndTheSharedRotator) {
    struct Case {
        MoebiusScene* scene;
        const char* name;
        int mode;
    };
    const Case cases[] = {
        {&bendScene(), "Moebius", 0},
        {&wheelScene(), "Moebius2", 1},
        {&cutScene(), "Moebius3", 3},
        {&slideScene(), "Moebius4", 4},
        {&threeCutScene(), "Moebius5", 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.scene->name(), k.name);
        EXPECT_EQ(k.scene->title(), expectedTitle(k.name));
        EXPECT_EQ(k.scene->strip.mode, k.mode);
        // The addresses are compared: the five scenes must share one rotator object, and an equal
        // copy would not pass.
        EXPECT_EQ(k.scene->rotator(), &moebiusRotator);
    }
}

// Each control: its kind, its place from the bottom-left corner and, for dials, pi.
TEST_F(MoebiusScenes, ControlsSitWhereTheyBelong) {
    enum Kind { SliderKind, DialKind, AddKind, MinusKind, CrossKind, StyleKind, MiddleKind };
    struct Control {
        Kind kind;
        double x, y;
    };
    struct Case {
        MoebiusScene* scene;
        std::vector<Control> controls;
    };
    const Case cases[] = {
        {&bendScene(), {{SliderKind, 150, 20}, {DialKind, 250, 20}}},
        {&wheelScene(), {{AddKind, 100, 20}, {MinusKind, 120, 20}, {CrossKind, 140, 20}, {StyleKind, 210, 20}}},
        {&cutScene(), {{SliderKind, 150, 20}, {DialKind, 250, 20}}},
        {&slideScene(), {{DialKind, 250, 20}, {DialKind, 200, 20}}},
        {&threeCutScene(), {{SliderKind, 150, 20}, {DialKind, 250, 20}, {MiddleKind, 330, 20}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scene->name());
        const std::vector<Widget*> own = ownWidgets(*k.scene);
        // This has to stop the test when the counts differ, because the loop below uses the same
        // index for both lists.
        ASSERT_EQ(own.size(), k.controls.size());
        for (std::size_t i = 0; i < own.size(); ++i) {
            SCOPED_TRACE(i);
            Widget* w = own[i];
            EXPECT_EQ(w->anchor, BottomLeft);
            EXPECT_EQ(w->offset.x, k.controls[i].x);
            EXPECT_EQ(w->offset.y, k.controls[i].y);
            switch (k.controls[i].kind) {
            case SliderKind: {
                // The cast checks the widget's type, and a failed ASSERT_NE leaves the test before
                // the null pointer is used.
                auto* s = dynamic_cast<Slider*>(w);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->minimum, 0);
                EXPECT_EQ(s->maximum, 1);
                EXPECT_EQ(s->length, 100);
                break;
            }
            case DialKind: {
                auto* d = dynamic_cast<Dial*>(w);
                ASSERT_NE(d, nullptr);
                // The dials are expected at their starting angle, which is why the tests that turn
                // them set pi again afterwards.
                EXPECT_DOUBLE_EQ(d->angle, pi);
                break;
            }
            case AddKind: EXPECT_NE(dynamic_cast<AddWheelButton*>(w), nullptr); break;
            case MinusKind: EXPECT_NE(dynamic_cast<RemoveOldestWheelButton*>(w), nullptr); break;
            case CrossKind: EXPECT_NE(dynamic_cast<RemoveAllWheelsButton*>(w), nullptr); break;
            case StyleKind: {
                auto* r = dynamic_cast<StripStyleRow*>(w);
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->count, 3);
                EXPECT_EQ(r->spacing, 20);
                break;
            }
            case MiddleKind: {
                auto* r = dynamic_cast<MiddleStyleRow*>(w);
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->count, 3);
                EXPECT_EQ(r->spacing, 20);
                break;
            }
            }
        }
    }
}

// [SECTION] What the controls drive

TEST_F(MoebiusScenes, SliderAndDialDriveBendOrOpeningAndTwist) {
    TestFrame frame;
    struct Case {
        MoebiusScene* scene;
        Slider* slider;
        Dial* dial;
        double value, angle;
        double twist, bend, opening;
    };
    // Twists within a tenth of a half turn (0.314) of a multiple of pi snap to it: 3.2 becomes pi,
    // 6.1 becomes 2 pi and -0.2 becomes 0, while 1.6 is kept. In the first scene the slider value
    // becomes the bend and the opening stays 0; in the two cut scenes the bend stays 1 and the
    // value becomes the opening.
    const Case cases[] = {
        {&bendScene(), bendScene().bendSlider, bendScene().twistDial, 0.4, 3.2, pi, 0.4, 0},
        {&bendScene(), bendScene().bendSlider, bendScene().twistDial, 1, 6.1, 2 * pi, 1, 0},
        {&cutScene(), cutScene().openingSlider, cutScene().twistDial, 0.7, 1.6, 1.6, 1, 0.7},
        {&threeCutScene(), threeCutScene().openingSlider, threeCutScene().twistDial, 0.3, -0.2, 0, 1, 0.3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scene->name());
        k.slider->setValue(k.value);
        k.dial->setAngle(k.angle);
        render(*k.scene, frame);
        EXPECT_DOUBLE_EQ(k.scene->strip.control, k.value);
        EXPECT_DOUBLE_EQ(k.scene->strip.twist, k.twist);
        EXPECT_DOUBLE_EQ(k.scene->strip.bend, k.bend);
        EXPECT_DOUBLE_EQ(k.scene->strip.opening, k.opening);
        // Back to the values the shared scenes start with, also because two of the cases use the
        // same scene.
        k.slider->setValue(0);
        k.dial->setAngle(pi);
    }
}

TEST_F(MoebiusScenes, SecondDialOfTheSlidingBandTurnsFourPiIntoOneControl) {
    struct Case {
        double angle, control;
    };
    // A full cycle is 4 pi, so pi gives 1/4 and 3 pi gives 3/4. Whole cycles drop out but the sign
    // stays: 5 pi leaves pi and gives 0.25, and -5 pi leaves -pi and gives -0.25.
    const Case cases[] = {
        {pi, 0.25}, {1.5 * pi, 0.375}, {2 * pi, 0.5}, {3 * pi, 0.75}, {5 * pi, 0.25}, {-pi, -0.25}, {-5 * pi, -0.25}, {0, 0},
    };
    TestFrame frame;
    MoebiusSlideScene& s = slideScene();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        s.slideDial->setAngle(k.angle);
        // The other dial is set to 6.1, which snaps to 2 pi, to show that the two dials of this
        // scene do not disturb each other.
        s.twistDial->setAngle(6.1);
        render(s, frame);
        EXPECT_NEAR(s.strip.control, k.control, 1e-12);
        EXPECT_DOUBLE_EQ(s.strip.twist, 2 * pi);
        EXPECT_EQ(s.strip.opening, 0);
    }
    // An angle that is not finite has no remainder, so the control falls back to 0 and no NaN
    // reaches the geometry.
    EXPECT_EQ(MoebiusSlideScene::slideControl(NAN), 0);
    EXPECT_EQ(MoebiusSlideScene::slideControl(INFINITY), 0);
    s.slideDial->setAngle(pi);
    s.twistDial->setAngle(pi);
}

TEST_F(MoebiusScenes, MiddleRowPicksHowTheMiddleThirdShows) {
    TestFrame frame;
    MoebiusThreeCutScene& s = threeCutScene();
    // Fully open, the three pieces lie apart, so hiding the middle one uncovers background and
    // lowers the pixel count.
    s.openingSlider->setValue(1);
    int pixels[3];
    for (int i = 0; i < 3; ++i) {
        s.middleRow->setSelected(i);
        render(s, frame);
        EXPECT_EQ(s.strip.middleStyle, i);
        pixels[i] = modelPixels(frame);
    }
    // Highlighting only recolours the middle; hiding it leaves a visible gap.
    EXPECT_NEAR(pixels[1], pixels[0], pixels[0] / 100);
    // The count must fall by more than a tenth, far beyond the one percent allowed for mere
    // recolouring.
    EXPECT_LT(pixels[2], pixels[0] * 0.9);
    s.middleRow->setSelected(0);
    s.openingSlider->setValue(0);
}

// The flat square is one unit wide: 600 / (2 * 10 * tan 22.5 deg) = 72.4 pixels at the
// distance of 10, a little more or less at its near and far edges.
TEST_F(MoebiusScenes, SliderAtZeroShowsTheUnitSquare) {
    TestFrame frame;
    bendScene().bendSlider->setValue(0);
    render(bendScene(), frame);
    // The controls sit below y = 60 and the logo at the right; the rest is the square.
    int box[4];
    // The box holds the smallest and largest x, then the smallest and largest y. Both ends are
    // inside the picture, hence the + 1 when a size is taken.
    ASSERT_TRUE(frame.boundsWhere(
        [](int x, int y, const Rgb& c) { return y >= 60 && x >= 100 && x < 700 && !nearRgb(c, background, 3); }, box));
    EXPECT_NEAR(box[1] - box[0] + 1, 72.4, 2.5);
    // The height is foreshortened by a tilt of 20 degrees: 72.4 * 0.940 is about 68 pixels.
    EXPECT_NEAR(box[3] - box[2] + 1, 72.4 * std::cos(20 * pi / 180), 3);
    EXPECT_NEAR((box[0] + box[1]) / 2.0, 400, 1.5);
}

// [SECTION] The wheel scene

TEST_F(MoebiusScenes, WheelSceneStartsWithOneHalfTwistedBandAndOneWheel) {
    MoebiusWheelScene& s = wheelScene();
    EXPECT_DOUBLE_EQ(s.strip.twist, pi);
    ASSERT_EQ(s.strip.wheelStarts.size(), 1u);
    // It sets off from the end x = 1 when the clock starts.
    EXPECT_DOUBLE_EQ(s.strip.wheelPositions(0)[0], 1);
}

TEST_F(MoebiusScenes, WheelButtonsAddAndRemoveWheels) {
    TestFrame frame;
    MoebiusWheelScene& s = wheelScene();
    // The tests share this scene and another one expects its single starting wheel, so the list is
    // copied here and put back at the end.
    const std::vector<double> saved = s.strip.wheelStarts;
    // No frame is rendered in this test, so the layout that render would do is done by hand before
    // the first click.
    s.overlay().layout(800, 600);
    // A failed ASSERT_NE returns from the lambda and not from the test; the checks on the wheel
    // list after the clicks then show that nothing was pressed.
    auto click = [&](double x) {
        const Vector2 p(x, 20);
        Interactive* target = s.hitTest(p);
        ASSERT_NE(target, nullptr);
        target->press(p);
        target->release(p);
    };
    s.strip.removeAllWheels();
    Clock::freeze(1000);
    click(100);
    Clock::freeze(3000);
    click(100);
    Clock::freeze(4500);
    click(100);
    ASSERT_EQ(s.strip.wheelStarts.size(), 3u);
    // A wheel gains 0.1 per second from x = 1, so at 5000 ms the wheels added at 1000, 3000 and
    // 4500 ms stand at 1.4, 1.2 and 1.05. The first in the list is the oldest.
    const std::vector<double> xs = s.strip.wheelPositions(5000);
    EXPECT_NEAR(xs[0] - xs[1], 0.2, 1e-9);  // spaced by the time between the clicks
    EXPECT_NEAR(xs[1] - xs[2], 0.15, 1e-9);
    click(120);  // minus: the oldest goes first
    ASSERT_EQ(s.strip.wheelStarts.size(), 2u);
    // The second wheel has moved to the front and kept its place, so removing one does not restart
    // the others.
    EXPECT_NEAR(s.strip.wheelPositions(5000)[0], xs[1], 1e-12);
    click(140);  // cross: all go
    EXPECT_TRUE(s.strip.wheelStarts.empty());
    click(120);  // minus on no wheels: nothing
    EXPECT_TRUE(s.strip.wheelStarts.empty());
    s.strip.wheelStarts = saved;
}

TEST_F(MoebiusScenes, PlusPressedWellPastThirtyKeepsTheThirtyNewestWheels) {
    TestFrame frame;
    MoebiusWheelScene& s = wheelScene();
    const std::vector<double> saved = s.strip.wheelStarts;
    s.overlay().layout(800, 600);
    s.strip.removeAllWheels();
    const Vector2 plus(100, 20);
    for (int i = 1; i <= 75; ++i) {
        // One second between presses gives each wheel its own position, which is how the check
        // after the loop tells which thirty are left.
        Clock::freeze(1000 * i);
        Interactive* target = s.hitTest(plus);
        ASSERT_NE(target, nullptr);
        target->press(plus);
        target->release(plus);
        // The size is checked after every press, so a list that grows past thirty for a moment and
        // is trimmed later would fail too.
        ASSERT_EQ(s.strip.wheelStarts.size(), std::min<std::size_t>(i, 30)) << "after press " << i;
    }
    // Presses 46 ... 75 remain: the newest at the start of the band, the oldest a second
    // of travel per press further along.
    const std::vector<double> xs = s.strip.wheelPositions(75000);
    // The oldest wheel left was added at 46000 ms and has travelled for 29 seconds: 1 + 2.9 = 3.9.
    EXPECT_NEAR(xs.front(), 1 + 29 * 0.1, 1e-9);
    EXPECT_NEAR(xs.back(), 1, 1e-9);
    s.strip.wheelStarts = saved;
}

TEST_F(MoebiusScenes, ChangingTheStyleRebuildsTheBandOnce) {
    TestFrame frame;
    MoebiusWheelScene& s = wheelScene();
    const std::vector<double> saved = s.strip.wheelStarts;
    s.strip.removeAllWheels();  // only the cached band draws
    s.strip.listDirty = true;   // as on the picture's very first frame
    // Replaces display list 2, where the strip caches its band, with an empty one. If the band
    // still appears in the next frame, the strip must have compiled the list again; if it is
    // missing, the cached list was merely called.
    auto emptyTheList = [] {
        glNewList(2, GL_COMPILE);
        glEndList();
    };
    struct Step {
        int style;
        bool rebuilt;
    };
    // The first frame builds the list whatever the style; after that only a new choice does.
    const Step steps[] = {{0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}, {0, true}};
    bool first = true;
    for (const Step& k : steps) {
        SCOPED_TRACE(testing::Message() << "style " << k.style);
        if (!first) emptyTheList();
        s.styleRow->setSelected(k.style);
        render(s, frame);
        // The logo is still drawn when the band's list is empty, so a blank band is recognised by
        // a low count and not by zero.
        EXPECT_EQ(modelPixels(frame) > 1000, k.rebuilt || first);
        EXPECT_EQ(s.strip.surfaceStyle, k.style);
        EXPECT_FALSE(s.strip.listDirty);
        first = false;
    }
    // Marked dirty so that the next frame of this scene compiles the band again and does not rely
    // on what list 2 holds by then.
    s.strip.listDirty = true;
    s.strip.wheelStarts = saved;
}

// Glyph pixels relative to each button's centre: brown where the glyph is,
// the button's resting colour around it.
TEST_F(MoebiusScenes, WheelButtonGlyphs) {
    TestFrame frame;
    MoebiusWheelScene& s = wheelScene();
    render(s, frame);
    const Rgb glyph = {128, 77, 26};
    const Rgb square = {26, 204, 204};
    struct Case {
        double x;
        int dx, dy;
        bool onGlyph;
    };
    // The plus has both arms, so (3, 0) and (0, 3) are brown and (3, 3) is not. The minus lacks
    // the upright arm, so (0, 3) shows the button. The cross runs along the diagonals, so (2, 2)
    // is brown and (3, 0) is not.
    const Case cases[] = {
        {100, 0, 0, true},  {100, 3, 0, true},  {100, 0, 3, true},   {100, 3, 3, false}, {100, -4, -3, false},
        {120, 0, 0, true},  {120, 3, 0, true},  {120, 0, 3, false},  {120, -1, -3, false},
        {140, 0, 0, true},  {140, 2, 2, true},  {140, -3, -3, true}, {140, -3, 2, true},
        {140, 3, 0, false}, {140, 0, 3, false}, {140, 0, -4, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "button " << k.x << " at " << k.dx << ", " << k.dy);
        const Rgb p = frame.pixel(static_cast<int>(k.x) + k.dx, 20 + k.dy);
        EXPECT_TRUE(nearRgb(p, k.onGlyph ? glyph : square, 3)) << p[0] << " " << p[1] << " " << p[2];
    }
}

// Item pictures of the two rows, drawn over black, relative to each item's centre.
TEST_F(MoebiusScenes, StyleRowPictures) {
    TestFrame frame;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        const PixelProjectionScope pixels;
        StripStyleRow strip;
        MiddleStyleRow middle;
        // Three items spaced 20 apart are centred on the row's position, which puts them at x =
        // 80, 100 and 120, and those of the other row at 280, 300 and 320.
        strip.position = {100, 100};
        middle.position = {300, 100};
        // Set to a function that differs from the one expected below, so the check passes only if
        // drawing the rows chooses the blend function itself.
        glBlendFunc(GL_ONE, GL_ZERO);
        strip.draw();
        middle.draw();
        GLint src = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    frame.capture();

    // The half colour is the band colour at half strength over black: 51, 230, 179 becomes about
    // 26, 115, 89. Clearing to black is what makes this simple halving valid.
    const Rgb band = {51, 230, 179}, half = {26, 115, 89}, yellow = {230, 230, 51}, black = {0, 0, 0};
    struct Case {
        int x, y;  // item centre
        int dx, dy;
        Rgb colour;
    };
    const Case cases[] = {
        {80, 100, 0, 0, band},     {80, 100, 6, 6, band},      {80, 100, -7, -7, band},   // solid square
        {100, 100, -6, 0, band},   {100, 100, -4, 0, black},   {100, 100, -2, 3, band},   // stripes
        {100, 100, 0, 0, black},   {100, 100, 2, -5, band},    {100, 100, 6, 0, band},
        {120, 100, 0, 0, half},    {120, 100, 6, -6, half},                               // translucent
        {280, 100, 0, 5, band},    {280, 100, 0, -5, band},    {280, 100, 0, 0, band},    // middle shown
        {300, 100, 0, 0, yellow},  {300, 100, 5, 4, band},                                // highlighted
        {320, 100, 0, 0, black},   {320, 100, -5, -4, band},                              // hidden
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "item at " << k.x << " offset " << k.dx << ", " << k.dy);
        const Rgb p = frame.pixel(k.x + k.dx, k.y + k.dy);
        EXPECT_TRUE(nearRgb(p, k.colour, 3)) << p[0] << " " << p[1] << " " << p[2];
    }
    // The test ends with lighting and depth testing on, whatever the drawing above has left them
    // as.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace
