// The braided ring scene as the viewer shows it: its controls, and the frames
// it draws for their values, read back as pixels.
#include "scenes/ring/BraidedRingScene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "geom/Clock.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/Slider.h"
#include "scenes/SceneCatalogue.h"
#include "scene/SceneManager.h"
#include "support/ExpectedTexts.h"
#include "support/GlTestSupport.h"

namespace {

// Draws the braided ring scene into an 800 by 600 frame after setting its sliders or dial, then
// counts pixels by colour or compares them with an earlier frame. The tests share one scene, whose
// controls the fixture returns to zero before each test. The rotator is not reset, so the test
// that needs a turned ring builds a scene of its own. Each render replaces the captured frame, so
// pixels wanted for a later comparison must be copied first.
constexpr double pi = 3.14159265358979323846;

// One scene for the whole program: the registry keeps the first scene of a name.
BraidedRingScene& ringScene() {
    static BraidedRingScene scene;
    return scene;
}

bool isRed(const Rgb& c) { return c[0] > 150 && c[1] < 60 && c[2] < 60; }
// Cannot hold together with isRed: red above 150 puts the green here above 60, where isRed stops.
// For example (200, 100, 105) is pink, as 100 lies between 80 and 140 and blue is only 5 away from
// green.
bool isPink(const Rgb& c) { return c[0] > 150 && c[1] > 0.4 * c[0] && c[1] < 0.7 * c[0] && std::abs(c[1] - c[2]) < 12; }

class BraidedRing : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::freeze(1000);
        // Reaching the shared scene here, before the test body, builds it ahead of the second
        // scene of the same name in the pink cap test.
        BraidedRingScene& s = ringScene();
        s.bandSlider().setValue(0);
        s.edgeSlider().setValue(0);
        s.phaseDial().setAngle(0);
        s.phaseDial().spinRate = 0;
    }
    void TearDown() override { Clock::release(); }

    // One frame of the 3D view (no overlay), captured.
    void render() { drawSceneView(ringScene(), frame); }
    int count(bool (*test)(const Rgb&)) const {
        return frame.countWhere([test](int, int, const Rgb& c) { return test(c); });
    }

    TestFrame frame;
};

}  // namespace

TEST_F(BraidedRing, NameTitleAndItsOwnRotator) {
    BraidedRingScene& s = ringScene();
    EXPECT_EQ(s.name(), "ring");
    EXPECT_EQ(s.title(), expectedTitle("ring"));
    EXPECT_EQ(SceneManager::instance().find("ring"), &s);
    Rotator* r = s.rotator();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, &kleinRotator);
    EXPECT_NE(r, &moebiusRotator);
    EXPECT_NE(r, &polyhedraRotator);
}

TEST_F(BraidedRing, StartsUnturned) {
    const float* o = ringScene().rotator()->orientation();
    // Elements 0, 5, 10 and 15 are the diagonal, so this is the identity. It holds in whatever
    // order the tests run only while none of them turns the shared rotator.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(o[i], (i % 5 == 0) ? 1.0f : 0.0f) << "element " << i;
}

TEST_F(BraidedRing, ControlsInOrderWithTheirPlaces) {
    BraidedRingScene& s = ringScene();
    const std::vector<Widget*>& widgets = s.overlay().widgets();
    // Fatal on a mismatch, because the indexing below could run past the end of a shorter list.
    ASSERT_EQ(widgets.size(), static_cast<std::size_t>(Overlay::builtInCount + 3));
    const Widget* band = widgets[Overlay::builtInCount];
    const Widget* edge = widgets[Overlay::builtInCount + 1];
    const Widget* dial = widgets[Overlay::builtInCount + 2];
    EXPECT_EQ(band, &s.bandSlider());
    EXPECT_EQ(edge, &s.edgeSlider());
    EXPECT_EQ(dial, &s.phaseDial());
    struct Place {
        const Widget* widget;
        double x, y;
    };
    for (const Place& p : {Place{band, 150, 60}, Place{edge, 150, 20}, Place{dial, 250, 20}}) {
        SCOPED_TRACE(p.x + p.y);
        EXPECT_EQ(p.widget->anchor, BottomLeft);
        EXPECT_EQ(p.widget->offset.x, p.x);
        EXPECT_EQ(p.widget->offset.y, p.y);
    }
    for (Slider* slider : {&s.bandSlider(), &s.edgeSlider()}) {
        EXPECT_EQ(slider->length, 100);
        EXPECT_EQ(slider->minimum, 0);
        EXPECT_EQ(slider->maximum, 1);
    }
}

TEST_F(BraidedRing, PointerReachesTheControlsAndOtherwiseTheRotator) {
    BraidedRingScene& s = ringScene();
    s.overlay().layout(800, 600);
    EXPECT_EQ(s.hitTest(Vector2(150, 65)), static_cast<Interactive*>(&s.bandSlider()));
    EXPECT_EQ(s.hitTest(Vector2(150, 22)), static_cast<Interactive*>(&s.edgeSlider()));
    EXPECT_EQ(s.hitTest(Vector2(252, 20)), static_cast<Interactive*>(&s.phaseDial()));
    EXPECT_EQ(s.hitTest(Vector2(400, 300)), static_cast<Interactive*>(s.rotator()));
}

TEST_F(BraidedRing, WholeRingShowsNoRed) {
    render();
    int box[4];
    ASSERT_TRUE(frame.boundsOfOther({9, 48, 75}, 3, box));
    // The ring, radius 3.3 with its tube, 10 units away: centred and about half the frame high.
    EXPECT_NEAR((box[0] + box[1]) / 2.0, 400, 15);
    EXPECT_NEAR((box[2] + box[3]) / 2.0, 300, 15);
    EXPECT_GT(box[3] - box[2], 380);
    EXPECT_LT(box[3] - box[2], 520);
    EXPECT_EQ(count(isRed), 0);
    EXPECT_EQ(count(isPink), 0);
    EXPECT_EQ(firstGlError(), 0u);
}

TEST_F(BraidedRing, CutsShowRedEnds) {
    struct Case {
        const char* name;
        double band, edge;
    };
    // Half the band leaves steps 0 to 324, red on the first three and last four; half the tube
    // leaves 100 segments, red on the first and last. Either cut has to show by itself.
    for (const Case& c : {Case{"band", 0.5, 0}, Case{"edge", 0, 0.5}, Case{"both", 0.5, 0.5}}) {
        SCOPED_TRACE(c.name);
        ringScene().bandSlider().setValue(c.band);
        ringScene().edgeSlider().setValue(c.edge);
        render();
        EXPECT_GT(count(isRed), 40);
    }
}

TEST_F(BraidedRing, PinkCapsFaceAViewerAlongTheCut) {
    // Turned so that the band's tangent at s = 0, +y, points away from the viewer: the band runs
    // off behind the cut there, and its caps face us. (A second scene of the name; the registry
    // keeps the first.)
    BraidedRingScene fresh;
    fresh.rotator()->rotateAboutAxis(Vector3(1, 0, 0), -90);
    for (double cut : {0.0, 0.5}) {
        SCOPED_TRACE(cut);
        fresh.bandSlider().setValue(cut);
        // At one the tube is gone, so the pixels counted come from the band and its caps.
        fresh.edgeSlider().setValue(1);
        drawSceneView(fresh, frame);
        if (cut == 0) {
            EXPECT_EQ(count(isPink), 0);
        } else {
            EXPECT_GT(count(isPink), 300);
        }
    }
}

TEST_F(BraidedRing, NothingLeftWhenBothSlidersAreAtOne) {
    ringScene().bandSlider().setValue(1);
    ringScene().edgeSlider().setValue(1);
    render();
    int box[4];
    // No pixel may depart from the background by more than 3, which also rules out caps left
    // standing without a band.
    EXPECT_FALSE(frame.boundsOfOther({9, 48, 75}, 3, box));
}

TEST_F(BraidedRing, DialAtPiShowsTheSameBand) {
    ringScene().bandSlider().setValue(0.5);
    // Nine sides lie 40 degrees apart and half a turn is 4 * 40 + 20, so the tube would not land
    // on itself; it is left out.
    ringScene().edgeSlider().setValue(1);  // the tube's nine sides would turn by 20 degrees
    render();
    const std::vector<Rgb> atZero = frame.pixels();
    const int drawn = 800 * 600 - frame.countNear({9, 48, 75}, 0);
    // Above 20000 drawn pixels the limits below are at least 40 and 2000; for an empty picture
    // both would be zero.
    ASSERT_GT(drawn, 20000);
    struct Case {
        double angle;
        bool same;
    };
    // Odd multiples of pi reverse both N and B, which gives the same band. The quarter turn must
    // differ, which shows that the comparison can tell pictures apart.
    for (const Case& c : {Case{pi, true}, Case{-pi, true}, Case{3 * pi, true}, Case{pi / 2, false}}) {
        SCOPED_TRACE(c.angle);
        ringScene().phaseDial().setAngle(c.angle);
        render();
        const int differing = pixelsDiffering(atZero, frame.pixels(), 12);
        // The same triangles, drawn in another order: at most a few depth ties where the passes cross
        // may settle differently.
        if (c.same) {
            EXPECT_LT(differing, drawn / 500);
        } else {
            EXPECT_GT(differing, drawn / 10);
        }
    }
}

TEST_F(BraidedRing, NonFiniteDialAngleDrawsAsZero) {
    render();
    std::vector<Rgb> atZero;
    // Samples every third pixel both ways, 200 rows of 267. The loop below must scan in the same
    // order for k to stay on the matching pixel.
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3) atZero.push_back(frame.pixel(x, y));
    for (double angle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(angle);
        ringScene().phaseDial().setAngle(angle);
        render();
        std::size_t k = 0;
        int differing = 0;
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 800; x += 3) differing += frame.pixel(x, y) != atZero[k++];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(BraidedRing, DrawRestoresTheMatrix) {
    GLfloat before[16], after[16];
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Starts from a matrix other than the identity, so that a draw which merely reset it would
    // fail.
    glTranslatef(1, 2, 3);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    ringScene().bandSlider().setValue(0.3);
    ringScene().draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_EQ(firstGlError(), 0u);
}
