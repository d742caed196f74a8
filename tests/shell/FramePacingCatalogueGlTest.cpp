// Frame pacing over the real scenes: a frame asks for the next one exactly
// while something on the screen still moves, so that every time-driven
// picture runs on with no input at all and a still screen costs nothing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "geom/Clock.h"
#include "geom/FrameRequest.h"
#include "overlay/Dial.h"
#include "overlay/Logo.h"
#include "overlay/Overlay.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scenes/moebius/MoebiusScene.h"
#include "support/GlTestSupport.h"

namespace {

constexpr int width = 320;  // a small window keeps the sanitized run short
constexpr int height = 240;

template <typename T>
T& builtIn(Scene& scene) {
    for (Widget* w : scene.overlay().widgets())
        if (auto* found = dynamic_cast<T*>(w)) return *found;
    throw std::runtime_error("no such widget");
}

Dial& firstDial(Scene& scene) { return builtIn<Dial>(scene); }

class FramePacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager& manager = SceneManager::instance();
        manager.clearPlaylist();
        for (Scene* scene : manager.registered()) manager.addToPlaylist(scene->name());
        PointerRouter::reset();
        Clock::freeze(10000);
        frame_.reset(new TestFrame(width, height));
        Application::reshape(width, height);
    }
    void TearDown() override {
        PointerRouter::reset();
        frame_.reset();
        SceneManager::instance().clearPlaylist();
        Clock::release();
    }

    Scene& show(const std::string& name) {
        SceneManager& manager = SceneManager::instance();
        for (int i = 0; i < manager.count(); ++i)
            if (manager.sceneAt(i)->name() == name) manager.select(i);
        Scene* scene = manager.current();
        EXPECT_EQ(scene->name(), name);
        return *scene;
    }

    // Draws one frame after ms more milliseconds; true when it asked for another.
    static bool frameAsksForMore(int ms) {
        Clock::advance(ms);
        FrameRequest::clear();
        Application::drawFrame();
        return FrameRequest::raised();
    }

    std::unique_ptr<TestFrame> frame_;
};

TEST_F(FramePacingTest, AtRestOnlyTheWheelSceneKeepsAskingForFrames) {
    for (Scene* scene : SceneManager::instance().registered()) {
        SCOPED_TRACE(scene->name());
        show(scene->name());
        frameAsksForMore(16);  // the first frame of a scene may finish what it left pending
        const bool wheels = scene->name() == "Moebius2";  // it starts with one wheel rolling
        for (int i = 0; i < 3; ++i) EXPECT_EQ(frameAsksForMore(16), wheels);
    }
    Scene& wheelScene = show("Moebius2");
    dynamic_cast<MoebiusScene&>(wheelScene).strip.removeAllWheels();
    EXPECT_FALSE(frameAsksForMore(16)) << "no wheel left to roll";
}

TEST_F(FramePacingTest, EachAnimationAsksForFramesExactlyWhileItMoves) {
    const struct Case {
        const char* what;
        const char* scene;
        void (*start)(Scene&);
        int movingMs;  // how long it moves; 0: until stopped
        void (*stop)(Scene&);
    } cases[] = {
        {"menu unfolding", "tetratetra", [](Scene& s) { static_cast<Interactive&>(builtIn<SceneMenu>(s)).enter(); }, 100,
         nullptr},
        {"logo opening", "cubeocta", [](Scene& s) { static_cast<Interactive&>(builtIn<Logo>(s)).enter(); }, 500,
         nullptr},
        {"logo closing", "cubeocta",
         [](Scene& s) {
             Logo& logo = builtIn<Logo>(s);
             logo.progress = 1;
             static_cast<Interactive&>(logo).leave();
         },
         200, nullptr},
        {"model spinning after a flick", "icododeca",
         [](Scene& s) {
             Rotator& r = *s.rotator();
             r.press({300, 300});
             for (int i = 1; i <= 5; ++i) {
                 Clock::advance(10);
                 r.drag({300.0 + 5 * i, 300});
             }
             r.release({325, 300});
         },
         0, [](Scene& s) { s.rotator()->press({300, 300}); }},
        {"dial spinning after a flick", "Moebius",
         [](Scene& s) {
             Dial& d = firstDial(s);
             const Vector2 knob = d.position + Vector2(-15, 0);
             static_cast<Interactive&>(d).press(knob);
             static_cast<Interactive&>(d).fling(knob, {0, -300});
         },
         0, [](Scene& s) { static_cast<Interactive&>(firstDial(s)).press(firstDial(s).position); }},
        {"wheels rolling", "Moebius2", [](Scene&) {}, 0,
         [](Scene& s) { dynamic_cast<MoebiusScene&>(s).strip.removeAllWheels(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene& scene = show(c.scene);
        frameAsksForMore(16);
        c.start(scene);
        if (c.movingMs > 0) {
            for (int t = 20; t < c.movingMs; t += 20) EXPECT_TRUE(frameAsksForMore(20)) << "at " << t << " ms";
            frameAsksForMore(20);  // the step that reaches the end, give or take rounding
            EXPECT_FALSE(frameAsksForMore(20)) << "done after " << c.movingMs << " ms";
            EXPECT_FALSE(frameAsksForMore(1000)) << "and it stays at rest";
        } else {
            for (int i = 0; i < 30; ++i) ASSERT_TRUE(frameAsksForMore(16)) << "frame " << i;
            c.stop(scene);
            frameAsksForMore(16);
            EXPECT_FALSE(frameAsksForMore(16)) << "stopped";
        }
    }
}

TEST_F(FramePacingTest, AfterAStillSpellMenuAndLogoMoveFromThePointersArrival) {
    // With pacing on, no frame is drawn while the screen is still; the menu and the
    // logo step by the time since their previous draw, which input brings up to date.
    // The full window, so that the open menu's panel leaves room for the logo.
    constexpr int w = 800, h = 600;
    frame_.reset(new TestFrame(w, h));
    Application::reshape(w, h);
    FramePacer::start();
    Scene& scene = show("tetratetra");
    const SceneMenu& menu = builtIn<SceneMenu>(scene);
    const Logo& logo = builtIn<Logo>(scene);
    Application::display();
    Clock::advance(16);
    Application::display();

    Clock::advance(5000);  // nothing drawn
    PointerRouter::passiveMotion(20, h - 20);  // onto the menu's square
    Clock::advance(30);
    Application::display();
    EXPECT_NEAR(menu.openness, 0.3, 1e-9) << "30 ms of unfolding, not the whole still spell";

    PointerRouter::passiveMotion(w - 150, h / 2);  // away, right of the panel: the menu folds
    for (int i = 0; i < 10; ++i) {
        Clock::advance(16);
        Application::display();
    }
    ASSERT_EQ(menu.openness, 0);
    Clock::advance(7000);
    PointerRouter::passiveMotion(w - 60, h - 30);  // onto the logo
    Clock::advance(100);
    Application::display();
    EXPECT_NEAR(logo.progress, 0.2, 1e-9) << "100 ms of opening";
}

}  // namespace
