// The kiosk's input on a 1920 x 1080 screen, through its own callbacks as GLUT
// calls them: pointer positions in overlay units, a drag turning the model as
// far as the same share of the window does, every control answering a touch
// (the pointer jumps to the finger, presses and lifts, with no travel and no
// frame in between), the keys a visitor may use, and the idle return.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskWindow.h"
#include "shell/PointerRouter.h"
#include "geom/Clock.h"
#include "kiosk/KioskTestSupport.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/ChoiceRow.h"
#include "overlay/OverlayScale.h"
#include "overlay/PushButton.h"
#include "overlay/SceneMenu.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scenes/moebius/MoebiusMapScene.h"
#include "support/GlTestSupport.h"
#include "view/Rotator.h"

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
// Taken from the height, 1080 / 600. The widths would give 1920 / 800 = 2.4, so the wider screen
// shows more units across instead of stretching them.
constexpr double scale = 1.8;

class KioskInput : public testing::Test {
protected:
    void SetUp() override {
        Clock::freeze(100000);
        startKiosk(kiosk, frame.frame());
        drawnFrame(frame.frame());
    }
    void TearDown() override { Clock::release(); }

    SceneManager& manager() { return SceneManager::instance(); }
    Scene& scene() { return *manager().current(); }
    void show(const std::string& name) {
        for (int i = 0; i < manager().count(); ++i)
            if (manager().sceneAt(i)->name() == name) manager().select(i);
        ASSERT_EQ(scene().name(), name);
        drawnFrame(frame.frame());
    }
    template <class W>
    W* own(int n = 0) {
        for (Widget* w : scene().overlay().widgets())
            if (auto* found = dynamic_cast<W*>(w))
                if (n-- == 0) return found;
        return nullptr;
    }
    // GLUT coordinates (pixels, y down) of a point in overlay units.
    static int gx(const Vector2& u) { return static_cast<int>(std::lround(u.x * scale)); }
    static int gy(const Vector2& u) { return height - static_cast<int>(std::lround(u.y * scale)); }
    // A touch: the pointer jumps to the point, presses and lifts 40 ms later.
    void touch(const Vector2& u) {
        kiosk.passiveMotion(gx(u), gy(u));
        kiosk.mouse(0, GLUT_DOWN, gx(u), gy(u));
        Clock::advance(40);
        kiosk.mouse(0, GLUT_UP, gx(u), gy(u));
    }
    // Ten moves of stepMs each, then holdMs of rest before the lift. The rest decides the outcome:
    // with 0 the lift comes in full motion and is a flick, with 300 the model stays where the drag
    // left it.
    void stroke(const Vector2& from, const Vector2& to, int stepMs, int holdMs) {
        kiosk.passiveMotion(gx(from), gy(from));
        kiosk.mouse(0, GLUT_DOWN, gx(from), gy(from));
        for (int i = 1; i <= 10; ++i) {
            Clock::advance(stepMs);
            const Vector2 p = from + (to - from) * (i / 10.0);
            kiosk.motion(gx(p), gy(p));
        }
        Clock::advance(holdMs);
        kiosk.mouse(0, GLUT_UP, gx(to), gy(to));
    }
    // Advances clock and drawing together in steps of 16 ms, so animations run as they would on
    // screen. The time is rounded up: 300 ms gives 19 frames and 304 ms.
    void frames(int ms) {
        for (int t = 0; t < ms; t += 16) {
            Clock::advance(16);
            drawnFrame(frame.frame());
        }
    }

    TestFrame frame{width, height};
    // Only the idle time is given, 120 seconds.
    Kiosk kiosk{120};
};

TEST_F(KioskInput, PointerPositionsAreInOverlayUnits) {
    kiosk.passiveMotion(960, 540);
    // Pixel 960 is 533.33 units from the left, and row 540 from the top is 540 pixels, or 300
    // units, from the bottom.
    EXPECT_NEAR(PointerRouter::pointer().x, 960 / scale, 1e-9);
    EXPECT_NEAR(PointerRouter::pointer().y, 300, 1e-9);
}

TEST_F(KioskInput, ADragAcrossAShareOfTheScreenTurnsAsFarAsInTheWindow) {
    show("cubeocta");
    Rotator* rotator = scene().rotator();
    // The spin has to stop before the copy is made, or the attract turn would go on during the
    // stroke and add to the drag.
    rotator->setSpin(0, 0);
    Rotator expected = *rotator;
    expected.rotateBy(100, 0);  // 100 pixels of the 800 x 600 window: 100 degrees
    stroke({300, 400}, {400, 400}, 10, 300);  // 100 units: 180 pixels, a sixth of the height as there
    // The stroke turns the model in ten parts and the copy turns at once, so the small tolerance
    // allows for rounding.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(rotator->orientation()[i], expected.orientation()[i], 1e-4) << i;
}

TEST_F(KioskInput, EveryControlAnswersTheFirstTouch) {
    show("Moebius2");
    // The cast holds only because show has made Moebius2 the current scene.
    auto& strip = static_cast<MoebiusScene&>(scene()).strip;
    const std::size_t wheels = strip.wheelStarts.size();
    touch(own<PushButton>(2)->position);  // the first of the scene's buttons, after the arrows
    EXPECT_EQ(strip.wheelStarts.size(), wheels + 1) << "button";

    ChoiceRow* row = own<ChoiceRow>();
    touch({row->itemCentreX(2), row->position.y});
    EXPECT_EQ(row->selected, 2) << "choice row";

    const int index = manager().currentIndex();
    touch(own<PushButton>(1)->position);
    EXPECT_EQ(manager().currentIndex(), index + 1) << "next arrow";
    // Looked up again, because the next arrow has changed the scene and its overlay.
    touch(own<PushButton>(0)->position);
    EXPECT_EQ(manager().currentIndex(), index) << "previous arrow";

    show("cubeocta");
    Slider* slider = own<Slider>();
    // Two units from the left end, so the value has to jump to nearly 0 on the press alone,
    // without a drag.
    touch({slider->left() + 2, slider->position.y});
    EXPECT_LT(slider->value, 0.05) << "slider track";

    show("ProjectivePlane1");
    slider = own<Slider>();
    // Twenty units above the track, which a finger can easily miss by, and still the slider
    // answers.
    touch({slider->right() - 1, slider->position.y + 20});
    EXPECT_GT(slider->value, 0.95) << "slider, above the track";
}

TEST_F(KioskInput, ATapOpensTheMenuAndATapOnATitleSelectsIt) {
    SceneMenu* menu = own<SceneMenu>();
    touch(menu->position);
    frames(300);
    EXPECT_EQ(menu->openness, 1) << "the tap on the icon leaves the menu open";
    // The title of playlist entry 7, touched without a frame since the pointer got there.
    const int wanted = 7;
    // The row's span in the fully open menu, relative to the menu's position. The touch goes to
    // the middle between its bottom and top.
    const SceneMenu::RowSpan span = SceneMenu::rowSpan(wanted, manager().count(), 1);
    touch(menu->position + Vector2(30, (span.bottom + span.top) / 2.0));
    EXPECT_EQ(manager().currentIndex(), wanted);
    EXPECT_LT(menu->direction, 0) << "folding after the choice";

    // Open, then a tap beside the menu folds it and reaches what lies there.
    menu = own<SceneMenu>();
    touch(menu->position);
    frames(300);
    ASSERT_EQ(menu->openness, 1);
    // Well outside the open panel, 200 units to the right of its edge.
    touch({menu->position.x + menu->panelWidth + 200, 400});
    frames(300);
    EXPECT_EQ(menu->openness, 0);
}

TEST_F(KioskInput, ADragTurnsTheModelAFlickSpinsItATapStopsIt) {
    show("ring");
    Rotator* rotator = scene().rotator();
    // One matrix element is enough to notice the turn, since a turn about the vertical axis
    // changes it.
    const float before = rotator->orientation()[0];
    stroke({700, 300}, {800, 320}, 10, 300);
    EXPECT_NE(rotator->orientation()[0], before) << "drag";
    EXPECT_EQ(rotator->spinRateY(), 0) << "held still before the lift";
    // 100 units in 80 ms is 1.25 units a millisecond. At one degree a unit the flick should spin
    // at about 1.25 degrees a millisecond, well over the 0.5 asked for.
    stroke({700, 300}, {800, 300}, 8, 0);
    EXPECT_GT(rotator->spinRateY(), 0.5) << "flick";
    touch({700, 300});
    EXPECT_EQ(rotator->spinRateY(), 0) << "tap";
    EXPECT_EQ(rotator->spinRateX(), 0);
}

TEST_F(KioskInput, ATapOnTheMapPicksThePixelUnderTheFinger) {
    show("Moebius6");
    auto& map = static_cast<MoebiusMapScene&>(scene());
    // All regions start uncoloured, so a colour found later comes from a tap in this test.
    map.strip.regionColours = {};
    // Screen pixels across the band, picked as the window would pick them at one unit per pixel.
    OverlayScale::setPixelsPerUnit(1);
    std::vector<std::pair<Vector2, int>> picks;
    for (int x = 300; x < 1700; x += 50) picks.push_back({{static_cast<double>(x), 540}, map.pick({x * 1.0, 540})});
    kiosk.reshape(width, height);
    int regions = 0;
    for (const auto& [pixel, region] : picks) {
        // The same spot in overlay units: pixel 300 becomes 166.67 and must give the same region.
        EXPECT_EQ(map.pick(pixel * (1 / scale)), region) << pixel.x;
        // Region 0 means no region under the point. Regions count from 1 and their colours from 0.
        // Several points can fall into one region, and one that has its colour already is not
        // tapped again.
        if (region == 0 || map.strip.regionColours[region - 1] != 0) continue;
        // GLUT's y runs down: the pointer lands at (x, height - y) in pixels.
        const int gluX = static_cast<int>(pixel.x);
        const int gluY = height - static_cast<int>(pixel.y);
        kiosk.passiveMotion(gluX, gluY);
        kiosk.mouse(0, GLUT_DOWN, gluX, gluY);
        kiosk.mouse(0, GLUT_UP, gluX, gluY);
        EXPECT_EQ(map.strip.regionColours[region - 1], region) << "a tap at " << pixel.x;
        ++regions;
    }
    // Keeps the test from passing when no point, or just one, hits a region.
    EXPECT_GE(regions, 2);
}

TEST_F(KioskInput, OnlyTheSceneKeysAndSDoAnything) {
    const int index = manager().currentIndex();
    BackgroundColorEditor* editor = scene().overlay().colorEditor();
    for (int key : {27, int('q'), int('a'), int(' '), int('\r'), 3, 4, 17})  // Escape, letters, Ctrl-C, Ctrl-D, Ctrl-Q
        kiosk.keyboard(static_cast<unsigned char>(key));
    for (int key : {GLUT_KEY_F1, GLUT_KEY_F2, GLUT_KEY_F3, GLUT_KEY_F4, GLUT_KEY_F12, GLUT_KEY_UP, GLUT_KEY_DOWN,
                    GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT})
        kiosk.special(key);
    // The index would show a key that changed the scene, and the hidden editor one that acted like
    // S.
    EXPECT_EQ(manager().currentIndex(), index);
    EXPECT_TRUE(editor->hidden);
    kiosk.special(GLUT_KEY_RIGHT);
    kiosk.special(GLUT_KEY_PAGE_DOWN);
    // Right and Page Down each go one scene forward, and Left and Page Up below each go one back.
    EXPECT_EQ(manager().currentIndex(), index + 2);
    kiosk.special(GLUT_KEY_LEFT);
    kiosk.special(GLUT_KEY_PAGE_UP);
    EXPECT_EQ(manager().currentIndex(), index);
    kiosk.keyboard('S');
    EXPECT_FALSE(scene().overlay().colorEditor()->hidden);
    kiosk.keyboard('s');
    EXPECT_TRUE(scene().overlay().colorEditor()->hidden);
}

TEST_F(KioskInput, TheAttractTurnIsOneTurnIn40sAboutTheVerticalAxisUntilTheFirstInput) {
    Rotator* rotator = scene().rotator();
    EXPECT_TRUE(kiosk.attracting());
    // Degrees a millisecond: 360 / 40000 = 0.009.
    EXPECT_DOUBLE_EQ(rotator->spinRateY(), 360.0 / 40000);
    EXPECT_EQ(rotator->spinRateX(), 0);
    // The first input of any kind stops it; a flick it starts stays.
    kiosk.keyboard('x');
    EXPECT_FALSE(kiosk.attracting());
    EXPECT_EQ(rotator->spinRateY(), 0);
    kiosk.returnToStart();
    EXPECT_TRUE(kiosk.attracting());
    stroke({700, 300}, {800, 300}, 8, 0);
    EXPECT_FALSE(kiosk.attracting());
    // Over 50 times the attract turn's 0.009, so the spin left here can only be the flick's.
    EXPECT_GT(rotator->spinRateY(), 0.5);
}

TEST_F(KioskInput, BackAfterTheIdleTimeOnlyWhenSomebodyCame) {
    EXPECT_FALSE(kiosk.tick());
    // Far beyond the idle time, but no input has come since the start, so there is no visit to
    // end.
    Clock::advance(1000000);
    EXPECT_FALSE(kiosk.tick()) << "nothing to go back from";
    kiosk.special(GLUT_KEY_RIGHT);
    Clock::advance(119999);
    EXPECT_FALSE(kiosk.tick());
    Clock::advance(1);
    EXPECT_TRUE(kiosk.tick());
    EXPECT_EQ(manager().currentIndex(), 0);
    // The return itself is no input, so the next tick finds nobody to go back from.
    EXPECT_FALSE(kiosk.tick()) << "once";

    // An idle time of 0 switches the return off, even after 100000 seconds.
    Kiosk never(0);
    never.begin();
    never.special(GLUT_KEY_RIGHT);
    Clock::advance(100000000);
    EXPECT_FALSE(never.tick());
    EXPECT_EQ(manager().currentIndex(), 1);
}

TEST(KioskWindow, IsScreenSizedWithThePointerHiddenAndMultisampledWhereThatPaysOff) {
    // Each new window becomes the current one, so the tests' own window is remembered and made
    // current again at the end for the tests that follow.
    const int previous = glutGetWindow();
    // llvmpipe offers 4 samples a pixel and softpipe none; neither offers 32.
    const std::string renderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const bool offersFour = renderer.find("llvmpipe") != std::string::npos;
    const struct {
        int asked;
        bool evenInSoftware;
        int expected;
    } cases[] = {{0, false, 0}, {1, true, 0}, {4, false, 0}, {4, true, offersFour ? 4 : 0}, {32, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + (c.evenInSoftware ? " even in software" : ""));
        const int window = KioskWindow::createWindow(c.asked, c.evenInSoftware);
        EXPECT_EQ(glutGetWindow(), window);
        EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
        EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_SCREEN_WIDTH));
        EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), glutGet(GLUT_SCREEN_HEIGHT));
        // No valid count, so a query that writes nothing cannot pass for 0 samples.
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        EXPECT_EQ(samples, c.expected);
        glutDestroyWindow(window);
    }
    glutSetWindow(previous);
}

TEST(KioskWindow, SamplesPayOffOnlyOnAGlThatDoesNotRenderInSoftware) {
    const struct {
        const char* renderer;
        bool payOff;
    } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", false},
                 {"softpipe", false},
                 {"Software Rasterizer", false},
                 {"Mesa DRI swrast", false},
                 {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
                 {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", true},
                 {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(KioskWindow::samplesPayOff(c.renderer), c.payOff) << (c.renderer ? c.renderer : "none");
}

}  // namespace
