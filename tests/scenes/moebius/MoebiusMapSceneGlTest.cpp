#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "geom/Clock.h"
#include "scenes/SceneCatalogue.h"
#include "scenes/moebius/MoebiusMapScene.h"
#include "view/Rotator.h"
#include "support/GlTestSupport.h"

namespace {

// Large enough that the black borders are several pixels wider than the 5 x 5 pick box.
constexpr int frameWidth = 2000;
constexpr int frameHeight = 1500;

MoebiusMapScene& mapScene() {
    static MoebiusMapScene s;
    return s;
}

using PixelTest = std::function<bool(const Rgb&)>;

bool red(const Rgb& p) { return p[0] > 100 && p[0] > p[1] + 60 && p[0] > p[2] + 60; }
bool black(const Rgb& p) { return std::max({p[0], p[1], p[2]}) < 40; }
bool grey(const Rgb& p) { return p[0] > 60 && std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12; }
bool darkGreen(const Rgb& p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

class MapScene : public testing::Test {
protected:
    void SetUp() override {
        Clock::freeze(0);
        scene.strip.regionColours = {};
    }
    void TearDown() override {
        scene.strip.regionColours = {};
        scene.forwarding = false;
        Clock::release();
        EXPECT_EQ(firstGlError(), 0u);
    }

    void render() {
        scene.setupProjection(frameWidth, frameHeight);
        scene.setupLighting();
        scene.overlay().layout(frameWidth, frameHeight);
        scene.clear();
        scene.draw();
        frame.capture();
    }

    // The centre of a pixel whose whole neighbourhood of radius r passes the test.
    bool find(const PixelTest& test, int r, Vector2* point) const {
        for (int y = r; y < frameHeight - r; y += 2)
            for (int x = r; x < frameWidth - r; x += 2) {
                bool all = true;
                for (int dy = -r; dy <= r && all; ++dy)
                    for (int dx = -r; dx <= r && all; ++dx) all = test(frame.pixel(x + dx, y + dy));
                if (all) {
                    *point = {x + 0.5, y + 0.5};
                    return true;
                }
            }
        return false;
    }

    // A point well inside region k: the region alone is painted red and looked for.
    Vector2 pointInRegion(int k) {
        scene.strip.regionColours = {};
        scene.strip.regionColours[k - 1] = 6;
        render();
        Vector2 p;
        EXPECT_TRUE(find(red, 4, &p)) << "region " << k << " not seen";
        scene.strip.regionColours = {};
        return p;
    }

    Rgb pixelAt(const Vector2& p) const { return frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

    MoebiusMapScene& scene = mapScene();
    TestFrame frame{frameWidth, frameHeight};
};

TEST_F(MapScene, RegionsUnderTheirPixelsArePicked) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const Vector2 p = pointInRegion(k);
        EXPECT_EQ(scene.pick(p), k);
    }
}

TEST_F(MapScene, UncolouredMapIsGreyWithBlackBorders) {
    render();
    Vector2 p;
    EXPECT_TRUE(find(grey, 4, &p));
    EXPECT_TRUE(find(black, 4, &p));
    EXPECT_FALSE(find(red, 1, &p));
    EXPECT_FALSE(find(darkGreen, 1, &p));
}

TEST_F(MapScene, ClickingRegionFourTwiceLeavesItGrey) {
    const Vector2 p = pointInRegion(4);
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        Interactive* target = scene.hitTest(p);
        ASSERT_EQ(target, static_cast<Interactive*>(&scene));
        target->press(p);
        target->release(p);
        EXPECT_FALSE(scene.forwarding);
        EXPECT_EQ(scene.strip.regionColours[3], click == 1 ? 4 : 0);
        render();
        EXPECT_TRUE(click == 1 ? darkGreen(pixelAt(p)) : grey(pixelAt(p)));
    }
    const std::array<int, 6> none{};
    EXPECT_EQ(scene.strip.regionColours, none);  // no other region changed
}

TEST_F(MapScene, EveryRegionTakesItsOwnColour) {
    for (int k = 1; k <= 6; ++k) scene.toggleRegion(k);
    const std::array<int, 6> all = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(scene.strip.regionColours, all);
    scene.toggleRegion(0);  // not a region: nothing happens
    scene.toggleRegion(7);
    EXPECT_EQ(scene.strip.regionColours, all);
}

// A press on a border, or on the background, goes to the rotator: dragging turns the band.
TEST_F(MapScene, PressOffTheRegionsTurnsTheBand) {
    render();
    Vector2 border;
    ASSERT_TRUE(find(black, 4, &border));
    EXPECT_EQ(scene.pick(border), 0);
    for (const Vector2& p : {border, Vector2(30, frameHeight - 30)}) {
        SCOPED_TRACE(p.x);
        const std::vector<float> before(moebiusRotator.orientation(), moebiusRotator.orientation() + 16);
        Interactive* target = scene.hitTest(p);
        ASSERT_EQ(target, static_cast<Interactive*>(&scene));
        target->press(p);
        EXPECT_TRUE(scene.forwarding);
        target->drag(p + Vector2(40, 0));
        target->release(p + Vector2(40, 0));
        const std::array<int, 6> none{};
        EXPECT_EQ(scene.strip.regionColours, none);
        const std::vector<float> after(moebiusRotator.orientation(), moebiusRotator.orientation() + 16);
        EXPECT_GT(std::abs(after[0] - before[0]), 0.1);  // turned 40 degrees about the vertical
        // Turn it back for the other tests.
        moebiusRotator.press(p + Vector2(40, 0));
        moebiusRotator.drag(p);
        moebiusRotator.release(p);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(moebiusRotator.orientation()[i], before[i], 1e-5);
    }
}

TEST_F(MapScene, DragFromARegionLeavesTheBandAlone) {
    const Vector2 p = pointInRegion(2);
    const std::vector<float> before(moebiusRotator.orientation(), moebiusRotator.orientation() + 16);
    scene.press(p);
    scene.drag(p + Vector2(60, 30));
    scene.release(p + Vector2(60, 30));
    EXPECT_EQ(scene.strip.regionColours[1], 2);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(moebiusRotator.orientation()[i], before[i]);
}

TEST_F(MapScene, WidgetsStillTakeThePointerFirst) {
    scene.overlay().layout(frameWidth, frameHeight);
    Interactive* arrow = scene.hitTest({60, 20});  // the built-in next-scene arrow
    EXPECT_NE(arrow, nullptr);
    EXPECT_NE(arrow, static_cast<Interactive*>(&scene));
    EXPECT_NE(arrow, static_cast<Interactive*>(&moebiusRotator));
    EXPECT_EQ(scene.hitTest({frameWidth / 2.0, frameHeight - 10.0}), static_cast<Interactive*>(&scene));
}

// The viewer's window at the start orientation, walked one pixel at a time along
// lines across the band's borders, with points as the pointer router makes them
// (the top-left corner of the GLUT pixel, y turned upwards): whatever a pixel
// shows, the click there does. Black: no region, the press turns the band. Grey:
// the region drawn at that pixel is toggled, and no other. Anything else (the
// sky, the band's sides) colours nothing.
TEST(MapPixelWalk, EachClickDoesWhatItsPixelShows) {
    constexpr int w = 800, h = 600;
    MoebiusMapScene& scene = mapScene();
    const Rotator start(0, 20);
    for (int i = 0; i < 16; ++i) ASSERT_NEAR(moebiusRotator.orientation()[i], start.orientation()[i], 1e-4);
    Clock::freeze(0);
    TestFrame frame(w, h);
    auto render = [&](const std::array<int, 6>& colours) {
        scene.strip.regionColours = colours;
        scene.setupProjection(w, h);
        scene.setupLighting();
        scene.overlay().layout(w, h);
        scene.clear();
        scene.draw();
        frame.capture();
    };
    // GLUT pixels (y down): a column near the middle, crossing the far and the near half
    // of the band with their long borders, and rows across the cross borders there.
    struct Line {
        int x0, y0, dx, dy, count;
    };
    const Line lines[] = {{395, 200, 0, 1, 220}, {380, 250, 1, 0, 40}, {380, 360, 1, 0, 40}};
    struct Walked {
        int line;
        int gx, gy;
        Rgb drawn;
        int region;  // the region drawn there, 0 for none
    };
    std::vector<Walked> walk;
    render({});
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < lines[l].count; ++i) {
            const int gx = lines[l].x0 + i * lines[l].dx, gy = lines[l].y0 + i * lines[l].dy;
            walk.push_back({l, gx, gy, frame.pixel(gx, h - 1 - gy), 0});
        }
    // Which region each grey pixel belongs to: the one that, painted red alone, colours it.
    for (int k = 1; k <= 6; ++k) {
        std::array<int, 6> colours{};
        colours[k - 1] = 6;
        render(colours);
        for (Walked& p : walk)
            if (grey(p.drawn) && !grey(frame.pixel(p.gx, h - 1 - p.gy))) p.region = k;
    }
    scene.strip.regionColours = {};

    int blacks = 0, greys = 0, changes = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const Walked& p = walk[i];
        SCOPED_TRACE(testing::Message() << "GLUT pixel (" << p.gx << ", " << p.gy << ")");
        const Vector2 point(p.gx, h - p.gy);
        ASSERT_EQ(scene.hitTest(point), static_cast<Interactive*>(&scene));
        scene.press(point);
        scene.release(point);
        std::array<int, 6> expected{};
        if (grey(p.drawn)) {
            ASSERT_GT(p.region, 0) << "a grey pixel of no region";
            expected[p.region - 1] = p.region;
            EXPECT_FALSE(scene.forwarding);
        } else {
            EXPECT_TRUE(scene.forwarding) << "shows " << p.drawn[0] << " " << p.drawn[1] << " " << p.drawn[2];
        }
        EXPECT_EQ(scene.strip.regionColours, expected);
        scene.strip.regionColours = {};
        scene.forwarding = false;
        blacks += black(p.drawn);
        greys += grey(p.drawn);
        if (i > 0 && walk[i - 1].line == p.line && black(p.drawn) != black(walk[i - 1].drawn)) ++changes;
    }
    // The walk did cross the borders: four long ones and two cross ones, twelve edges in all.
    EXPECT_GE(blacks, 8);
    EXPECT_GE(greys, 60);
    EXPECT_GE(changes, 12);
    Clock::release();
    EXPECT_EQ(firstGlError(), 0u);
}

}  // namespace
