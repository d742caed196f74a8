// The kiosk as a hall needs it, through its own callbacks as GLUT calls them on
// a 1920 x 1080 screen: nothing unseen takes a touch, a finger leaves nothing
// lit and counts as somebody there while it rests, only the first button acts,
// the attract turn's rate and the sleep after the sleep time, the screen kept
// on, and the visitors' cues (the scene's title, the invitation to touch, the
// menu's titles) legible against whatever lies behind them.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <string>

#include "geom/Clock.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskTestSupport.h"
#include "kiosk/KioskWindow.h"
#include "kiosk/ScreenKeeper.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/Dial.h"
#include "overlay/Logo.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneArrow.h"
#include "overlay/SceneMenu.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "support/ExpectedTexts.h"
#include "support/GlTestSupport.h"
#include "texts/VisitorTexts.h"
#include "view/FieldOfView.h"
#include "view/Rotator.h"

// Last: X's macros (None, Bool) would clash with the test framework's names.
#include <X11/Xlib.h>

namespace {

// The tests count on these pixel sizes throughout: pointer positions, the capture and the title's
// centre all come from them together with the scale.
constexpr int width = 1920;
constexpr int height = 1080;
// Pixels per overlay unit, the 1080 rows over 600 units. The screen is therefore 600 units high
// and 1920 / 1.8 = 1066.67 wide.
constexpr double scale = 1.8;

// Contrast of two colours by their relative luminance, as legibility guidelines measure it.
double luminance(const Rgb& c) {
    double l[3];
    for (int i = 0; i < 3; ++i) {
        const double v = c[i] / 255.0;
        l[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
// The order of the two colours does not matter, since the lighter is put on top. Equal colours
// give 1, and black against white gives 1.05 / 0.05 = 21, the largest value there is.
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class KioskHall : public testing::Test {
protected:
    void SetUp() override {
        // Frozen before the kiosk starts, so the times it takes at the start and those at later
        // events come from the same clock, which moves only by Clock::advance.
        Clock::freeze(100000);
        startKiosk(kiosk, frame.frame());
        drawnFrame(frame.frame());
    }
    void TearDown() override {
        // The background colour is global and outlives the test, so each test that edits it would
        // otherwise hand its colour to the next one.
        std::copy(saved.begin(), saved.end(), backgroundColor);
        Clock::release();
    }

    SceneManager& manager() { return SceneManager::instance(); }
    Scene& scene() { return *manager().current(); }
    // Selects by name, so a test does not depend on the playlist's order. A name that is not found
    // leaves the current scene and fails the ASSERT, which ends this helper but not the test that
    // called it.
    void show(const std::string& name) {
        for (int i = 0; i < manager().count(); ++i)
            if (manager().sceneAt(i)->name() == name) manager().select(i);
        ASSERT_EQ(scene().name(), name);
    }
    template <class W>
    W* own(int n = 0) {
        for (Widget* w : scene().overlay().widgets())
            if (auto* found = dynamic_cast<W*>(w))
                if (n-- == 0) return found;
        return nullptr;
    }
    static int gx(const Vector2& u) { return static_cast<int>(std::lround(u.x * scale)); }
    // GLUT counts rows from the top and the overlay from the bottom. The point (700, 300) becomes
    // column 1260 and row 1080 - 540 = 540.
    static int gy(const Vector2& u) { return height - static_cast<int>(std::lround(u.y * scale)); }
    void press(const Vector2& u, int button = GLUT_LEFT_BUTTON) {
        // The pointer arrives before the button goes down, as a touch screen reports a finger, so
        // the widget under it has seen the pointer by the time of the press.
        kiosk.passiveMotion(gx(u), gy(u));
        kiosk.mouse(button, GLUT_DOWN, gx(u), gy(u));
    }
    void lift(const Vector2& u, int button = GLUT_LEFT_BUTTON) { kiosk.mouse(button, GLUT_UP, gx(u), gy(u)); }
    void touch(const Vector2& u, int button = GLUT_LEFT_BUTTON) {
        press(u, button);
        Clock::advance(40);
        lift(u, button);
    }
    // Ten equal moves in 100 ms. The last one lands exactly on the end point, and the lift follows
    // with no time in between.
    void drag(const Vector2& from, const Vector2& to) {
        press(from);
        for (int i = 1; i <= 10; ++i) {
            Clock::advance(10);
            const Vector2 p = from + (to - from) * (i / 10.0);
            kiosk.motion(gx(p), gy(p));
        }
        lift(to);
    }
    // The frame as drawn now, read back.
    void capture() {
        // Drawn afresh first, because the capture would otherwise show the state before the test's
        // latest changes.
        Application::drawFrame();
        frame.capture();
    }
    // A box in overlay units as pixel bounds [x0, x1) x [y0, y1).
    static std::array<int, 4> pixels(double left, double bottom, double right, double top) {
        return {static_cast<int>(std::ceil(left * scale)), static_cast<int>(std::ceil(bottom * scale)),
                static_cast<int>(std::floor(right * scale)), static_cast<int>(std::floor(top * scale))};
    }
    // The least contrast between a colour and the other colours inside a pixel box of the capture,
    // and how many pixels have that colour.
    double leastContrast(const std::array<int, 4>& box, const Rgb& ink, int* inkPixels) const {
        // Above the largest possible contrast of 21, so the first other colour replaces it. It
        // comes back unchanged when the box holds nothing but ink.
        double least = 100;
        *inkPixels = 0;
        for (int y = box[1]; y < box[3]; ++y)
            for (int x = box[0]; x < box[2]; ++x) {
                const Rgb c = frame.pixel(x, y);
                // Only an exact match is ink. A blended shade at the edge of a stroke counts as
                // another colour and can lower the result.
                if (c == ink)
                    ++*inkPixels;
                else
                    least = std::min(least, contrast(c, ink));
            }
        return least;
    }

    TestFrame frame{width, height};
    // An idle time of 120 seconds, then 30 for both the minutes until sleep and the attract turn's
    // frames a second, as the tests below measure them.
    Kiosk kiosk{120, 30, 30};
    // Copied while the fixture is built, before SetUp and the test body can change the colour.
    const std::array<int, 3> saved{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
};

TEST_F(KioskHall, TheHiddenEditorTakesNoTouchTheRotatorDoes) {
    BackgroundColorEditor* editor = scene().overlay().colorEditor();
    ASSERT_TRUE(editor->hidden);
    const std::array<int, 3> before{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    // Across the green row of the unseen editor, as a visitor's finger would.
    const Vector2 from = editor->position + Vector2(-40, 16), to = editor->position + Vector2(45, 16);
    press(from);
    // Read while the finger is still down, because the lift clears the target.
    EXPECT_EQ(PointerRouter::target(), scene().rotator()) << "the model takes the finger";
    lift(from);
    drag(from, to);
    const std::array<int, 3> after{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    EXPECT_EQ(after, before);
    // Shown with the operator's S, it edits.
    kiosk.keyboard('S');
    // The same path as before, so being shown is the only thing that makes the editor take it.
    drag(from, to);
    EXPECT_GT(backgroundColor[1], before[1] + 50) << "the shown editor sets the green";
    // An arrow at the end of the playlist shows nothing and takes nothing either.
    kiosk.keyboard('s');
    // At the first entry there is no previous scene, so arrow 0 has nothing to show.
    manager().select(0);
    press(own<SceneArrow>(0)->position);
    EXPECT_EQ(PointerRouter::target(), scene().rotator());
    lift(own<SceneArrow>(0)->position);
}

TEST_F(KioskHall, AfterALiftNothingStaysLit) {
    show("cubeocta");
    Slider* slider = own<Slider>();
    touch({slider->left() + 20, slider->position.y});
    // No pointer motion follows the lift in this test, so the lift itself has to clear the hover.
    // A finger, unlike a mouse, never moves away afterwards.
    EXPECT_FALSE(slider->hovered);
    EXPECT_FALSE(slider->pressed);
    Logo* logo = own<Logo>();
    press(logo->position);
    EXPECT_TRUE(logo->hovered) << "the logo opens under the finger";
    Clock::advance(600);
    lift(logo->position);
    EXPECT_FALSE(logo->hovered);
    EXPECT_EQ(PointerRouter::target(), nullptr);
    show("Moebius4");
    Dial* dial = own<Dial>();
    touch(dial->position);
    EXPECT_FALSE(dial->hovered);
}

TEST_F(KioskHall, AFingerRestingOnTheScreenIsSomebodyThere) {
    // Leaves the first scene, so that a return to the start would show as index 0 instead of 1.
    kiosk.special(GLUT_KEY_RIGHT);
    press({700, 300});
    for (int i = 0; i < 40; ++i) {  // 40 minutes without a move: past the idle and the sleep time
        Clock::advance(60000);
        EXPECT_FALSE(kiosk.tick());
    }
    EXPECT_EQ(manager().currentIndex(), 1) << "no return under a finger";
    EXPECT_FALSE(kiosk.asleep());
    lift({700, 300});
    // One millisecond short of the 120 seconds, then exactly on them. Counted from the press, the
    // return would have been due long before.
    Clock::advance(119999);
    EXPECT_FALSE(kiosk.tick());
    Clock::advance(1);
    EXPECT_TRUE(kiosk.tick()) << "the idle time counts from the lift";
}

TEST_F(KioskHall, OnlyTheFirstButtonActs) {
    const int index = manager().currentIndex();
    ASSERT_TRUE(kiosk.attracting());
    // Over the next arrow a click that was let through would raise the index, which makes a
    // wrongly accepted button visible.
    const Vector2 next = own<SceneArrow>(1)->position;
    // Three wheel notches, a middle and a right click over the next arrow.
    for (int button : {3, 3, 3, 4, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        kiosk.mouse(button, GLUT_DOWN, gx(next), gy(next));
        kiosk.mouse(button, GLUT_UP, gx(next), gy(next));
    }
    EXPECT_EQ(manager().currentIndex(), index);
    EXPECT_TRUE(kiosk.attracting()) << "no button but the first is a visitor's touch";
    // A right-button drag moves the pointer only.
    Rotator* rotator = scene().rotator();
    // Stops the attract turn's spin, so a changed orientation could come only from the drag. The
    // kiosk still counts as attracting here.
    rotator->setSpin(0, 0);
    const float before = rotator->orientation()[0];
    kiosk.mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, gx({700, 300}), gy({700, 300}));
    for (int i = 1; i <= 10; ++i) kiosk.motion(gx({700.0 + 10 * i, 300}), gy({700, 300}));
    kiosk.mouse(GLUT_RIGHT_BUTTON, GLUT_UP, gx({800, 300}), gy({800, 300}));
    EXPECT_EQ(rotator->orientation()[0], before);
    // The same spot with the first button, which proves that the clicks above did land on a
    // working arrow.
    touch(next);
    EXPECT_EQ(manager().currentIndex(), index + 1) << "the first button does";
}

TEST_F(KioskHall, TheAttractTurnIsDrawnAtItsRateAndSleepsAfterTheSleepTime) {
    EXPECT_TRUE(kiosk.attracting());
    EXPECT_EQ(FramePacer::periodUs(), FramePacer::periodForRate(30));
    touch({700, 300});
    EXPECT_EQ(FramePacer::periodUs(), FramePacer::framePeriodUs) << "a visitor's frames at the full rate";
    // The lift was the last input, so this is exactly the idle time and the tick returns to the
    // start.
    Clock::advance(120000);
    ASSERT_TRUE(kiosk.tick());
    EXPECT_EQ(FramePacer::periodUs(), FramePacer::periodForRate(30)) << "the turn again after the return";
    // 30 minutes after the last touch: no turn, no frames asked for.
    Clock::advance(30 * 60000 - 120000 - 1);
    kiosk.tick();
    EXPECT_FALSE(kiosk.asleep());
    Clock::advance(1);
    kiosk.tick();
    EXPECT_TRUE(kiosk.asleep());
    EXPECT_TRUE(FramePacer::paused());
    EXPECT_EQ(scene().rotator()->spinRateY(), 0);
    // A copy, not a reference, so it keeps the orientation at the moment of falling asleep while
    // the scene's own rotator could go on.
    const Rotator slept = *scene().rotator();
    Clock::advance(3600000);
    // A frame drawn an hour later would show any spin left over, so all 16 matrix elements have to
    // be exactly the same.
    drawnFrame(frame.frame());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(scene().rotator()->orientation()[i], slept.orientation()[i]);
    // The next touch wakes it.
    touch({700, 300});
    EXPECT_FALSE(kiosk.asleep());
    EXPECT_FALSE(FramePacer::paused());
}

TEST_F(KioskHall, TheSceneTitleIsAtTheTopCentreLegibleOnAnyBackground) {
    // Green is a hard case for white text: on the bare colour the contrast would be 1.05 / 0.7652
    // = 1.37, far below the 4.5 asked for, so something darker has to lie behind the title.
    for (const std::array<int, 3>& colour : {std::array<int, 3>{9, 48, 75}, {255, 255, 255}, {0, 255, 0}}) {
        std::copy(colour.begin(), colour.end(), backgroundColor);
        for (const char* name : {"KleinBottle1", "ring", "icododeca"}) {
            SCOPED_TRACE(std::string(name) + " on " + std::to_string(colour[1]));
            show(name);
            capture();
            const Caption::Box box = kiosk.titleBox(width / scale, height / scale);
            EXPECT_NEAR((box.left + box.right) / 2, width / scale / 2, 1e-9) << "centred";
            EXPECT_NEAR(box.top, height / scale - Kiosk::titleFromTop, 1e-9);
            int ink = 0;
            const double least = leastContrast(pixels(box.left, box.bottom, box.right, box.top), {255, 255, 255}, &ink);
            // On a dark background the contrast alone would pass with no title drawn at all, so
            // the strokes are counted as well.
            EXPECT_GT(ink, 300) << "white strokes of the title";
            EXPECT_GE(least, 4.5);
        }
    }
    // The loop ends on icododeca, which is still the current scene.
    EXPECT_EQ(scene().title(), expectedTitle("icododeca")) << "in the build's language";
}

TEST_F(KioskHall, TheInvitationShowsDuringTheAttractTurnAndGoesWithTheFirstTouch) {
    EXPECT_EQ(std::string(visitorTexts().touchInvitation), englishBuild() ? "Touch me" : "Toccami");
    const Caption::Box title = kiosk.titleBox(width / scale, height / scale);
    const Caption::Box box = kiosk.invitationBox(width / scale, height / scale);
    // Overlay heights grow upwards, so lying under the title means a smaller value.
    EXPECT_LT(box.top, title.bottom) << "under the title";
    // Kept for all three captures, so the same pixels are examined with the invitation shown, gone
    // and back.
    const auto inside = pixels(box.left, box.bottom, box.right, box.top);
    capture();
    int ink = 0;
    EXPECT_GE(leastContrast(inside, {255, 255, 255}, &ink), 4.5);
    EXPECT_GT(ink, 300);
    touch({700, 300});
    capture();
    // Only the ink count matters here, so the contrast is dropped.
    leastContrast(inside, {255, 255, 255}, &ink);
    EXPECT_EQ(ink, 0) << "gone with the touch";
    kiosk.returnToStart();
    capture();
    leastContrast(inside, {255, 255, 255}, &ink);
    EXPECT_GT(ink, 300) << "back with the attract turn";
}

TEST_F(KioskHall, TheMenusTitlesAreDarkOnItsPanel) {
    for (const std::array<int, 3>& colour : {std::array<int, 3>{9, 48, 75}, {0, 0, 0}, {255, 255, 255}}) {
        std::copy(colour.begin(), colour.end(), backgroundColor);
        SCOPED_TRACE(colour[2]);
        SceneMenu* menu = own<SceneMenu>();
        // Set straight to fully open and opening, so that no frames have to pass before the panel
        // stands at its full size.
        menu->openness = 1;
        menu->direction = 1;
        capture();
        const int n = manager().count();
        // Row 0 is the topmost, so the rows reach from the last one's bottom to the first one's
        // top, both measured from the menu's position.
        const SceneMenu::RowSpan last = SceneMenu::rowSpan(n - 1, n, 1), first = SceneMenu::rowSpan(0, n, 1);
        int ink = 0;
        // The box stays a little inside the panel, because a single pixel of another colour at the
        // edge would decide the least contrast.
        const double least = leastContrast(pixels(menu->position.x + 2, menu->position.y + last.bottom + 2,
                                                  menu->position.x + menu->panelWidth - 6, menu->position.y + first.top - 2),
                                           {0, 0, 0}, &ink);
        EXPECT_GT(ink, 1000) << "black strokes of the titles";
        // Black has luminance 0, so 4.5 asks for a panel of luminance 0.175 or more: (0.175 +
        // 0.05) / 0.05 = 4.5.
        EXPECT_GE(least, 4.5);
        menu->openness = 0;
        menu->direction = -1;
    }
}

TEST(KioskViewerWays, TheViewerKeepsItsWaysOnceTheKioskIsGone) {
    {
        // The constructor alone switches these static settings, without begin, and leaving the
        // block runs the destructor that puts them back.
        Kiosk k(0);
        EXPECT_TRUE(FieldOfView::fitting());
        EXPECT_FALSE(Overlay::unseenWidgetsTakeInput());
        EXPECT_TRUE(SceneMenu::darkTitles());
    }
    EXPECT_FALSE(FieldOfView::fitting());
    EXPECT_TRUE(Overlay::unseenWidgetsTakeInput()) << "the viewer's hidden editor answers a drag";
    EXPECT_FALSE(SceneMenu::darkTitles());
    EXPECT_EQ(FramePacer::periodUs(), FramePacer::framePeriodUs);
}

// The keeper's settings as another client of the server sees them.
struct SaverState {
    int timeout, interval, preferBlanking, allowExposures;
};
// Opens a connection of its own on each call, so the values come from the server and not from
// anything the keeper remembers. It needs a display that can be opened.
SaverState saverNow() {
    Display* d = XOpenDisplay(nullptr);
    SaverState s{};
    XGetScreenSaver(d, &s.timeout, &s.interval, &s.preferBlanking, &s.allowExposures);
    XCloseDisplay(d);
    return s;
}

TEST(ScreenKeeper, SwitchesTheScreenSaverOffAndPutsItBack) {
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // Known values that differ from the keeper's, so both the switching off and the putting back
    // can be told apart. Closing the connection sends the request out before the keeper asks.
    XSetScreenSaver(d, 600, 600, PreferBlanking, AllowExposures);
    XCloseDisplay(d);
    {
        ScreenKeeper keeper;
        ASSERT_TRUE(keeper.ok());
        EXPECT_EQ(keeper.saved().timeout, 600);
        const SaverState on = saverNow();
        // A timeout of 0 switches X's screen saver off.
        EXPECT_EQ(on.timeout, 0);
        EXPECT_EQ(on.preferBlanking, DontPreferBlanking);
    }
    const SaverState back = saverNow();
    EXPECT_EQ(back.timeout, 600);
    EXPECT_EQ(back.preferBlanking, PreferBlanking);
    ScreenKeeper nowhere(":9999");
    EXPECT_FALSE(nowhere.ok()) << "no display, nothing to keep";
}

TEST(KioskWindow, TheRendererIsKnownForSoftwareBeforeAnyWindow) {
    // Needs a current GL context. Without one glGetString returns null, from which no string can
    // be made.
    const std::string renderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    ASSERT_FALSE(KioskWindow::samplesPayOff(renderer.c_str())) << "the tests run on a software renderer";
    EXPECT_EQ(KioskWindow::acceleratedRenderer(), 0) << renderer;
}

TEST(KioskWindow, ADisplayThatIsNotThereIsWaitedForThenGivenUp) {
    // Real time, since the wait for a display is measured here and not the frozen clock of the
    // fixtures.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KioskWindow::waitForDisplay(0.6, ":9999"), nullptr);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.6);
    // A loose upper bound that leaves room for a slow machine but still fails if the wait does not
    // end near its limit.
    EXPECT_LT(waited, 3);
    Display* there = KioskWindow::waitForDisplay(0.6, nullptr);
    EXPECT_NE(there, nullptr) << "the test's own display is there";
    // An opened display belongs to the caller, who has to close it.
    if (there) XCloseDisplay(there);
}

}  // namespace
