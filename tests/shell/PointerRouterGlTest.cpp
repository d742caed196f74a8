/*
 * Sends GLUT-style pointer events to the router and checks who receives them, in what order and
 * with what release velocity. The fixture's scene has one recording widget around (400, 300) in an
 * 800 x 600 window, with the scene's rotator as the target elsewhere. The clock is frozen and
 * moved by hand, so the times between events are exact. The last tests call releaseVelocity
 * directly with made-up histories.
 */
#include "shell/PointerRouter.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Application.h"
#include "geom/Clock.h"
#include "overlay/Widget.h"
#include "scene/SceneManager.h"
#include "support/FixtureScene.h"

namespace {

// A widget that takes the pointer inside a 20 px square and logs every event.
class RecordingWidget : public Widget, public Interactive {
public:
    // The edges count as inside: centred on x = 400, the widget takes 390 to 410.
    bool contains(const Vector2& p) const override {
        return p.x >= position.x - 10 && p.x <= position.x + 10 && p.y >= position.y - 10 && p.y <= position.y + 10;
    }
    Interactive* interactiveAt(const Vector2& p) override { return contains(p) ? this : nullptr; }
    void draw() override {}
    void enter() override { log.push_back("enter"); }
    void leave() override { log.push_back("leave"); }
    void press(const Vector2& p) override { record("press", p); }
    void drag(const Vector2& p) override { record("drag", p); }
    void release(const Vector2& p) override { record("release", p); }
    void move(const Vector2& p) override { record("move", p); }
    // Only the velocity is kept. Like enter and leave, a fling adds no point, so indices into log
    // and points don't correspond.
    void fling(const Vector2&, const Vector2& v) override {
        log.push_back("fling");
        velocities.push_back(v);
    }
    void record(const char* what, const Vector2& p) {
        log.push_back(what);
        points.push_back(p);
    }
    std::vector<std::string> log;
    std::vector<Vector2> points;
    std::vector<Vector2> velocities;
};

class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::freeze(5000);
        PointerRouter::reset();
        SceneManager::instance().clearPlaylist();
        SceneManager::instance().addToPlaylist(scene.name());
        Application::reshape(800, 600);
        widget = new RecordingWidget;
        widget->anchor = BottomLeft;
        widget->offset = {400, 300};
        scene.overlay().add(widget);
        // The widget joined the overlay after the reshape, so the layout runs again to place it
        // from its anchor and offset.
        scene.overlay().layout(800, 600);
    }
    // Runs while scene and widget still exist, since the fixture's members are destroyed only
    // afterwards.
    void TearDown() override {
        PointerRouter::reset();
        SceneManager::instance().clearPlaylist();
        Clock::release();
    }
    // GLUT coordinates of window pixel (x, y): y counts from the top there.
    static int glutY(double y) { return 600 - static_cast<int>(y); }

    FixtureScene scene{uniqueSceneName("router")};
    RecordingWidget* widget = nullptr;
};

TEST_F(PointerRouterTest, FlipsGlutYWithTheWindowHeight) {
    PointerRouter::passiveMotion(10, 590);
    EXPECT_EQ(PointerRouter::pointer().x, 10);
    EXPECT_EQ(PointerRouter::pointer().y, 10);
}

TEST_F(PointerRouterTest, HoverEntersAndLeavesAndFallsBackToTheRotator) {
    PointerRouter::passiveMotion(400, glutY(300));
    EXPECT_EQ(PointerRouter::target(), widget);
    PointerRouter::passiveMotion(402, glutY(301));
    PointerRouter::passiveMotion(600, glutY(100));
    EXPECT_EQ(PointerRouter::target(), scene.rotator());
    // The motion that enters the widget also delivers a move, while the one that leaves it
    // delivers only the leave.
    EXPECT_EQ(widget->log, (std::vector<std::string>{"enter", "move", "move", "leave"}));
}

// A press captures the widget: both drags and the release lie outside its square yet still reach
// it, and the target is looked up afresh only by the passive motion that follows.
TEST_F(PointerRouterTest, DragOffTheWidgetStaysWithItUntilTheNextPassiveMotion) {
    PointerRouter::passiveMotion(400, glutY(300));
    PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, glutY(300));
    Clock::advance(10);
    PointerRouter::motion(500, glutY(300));
    Clock::advance(10);
    PointerRouter::motion(600, glutY(200));
    PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_UP, 600, glutY(200));
    EXPECT_EQ(PointerRouter::target(), widget);
    EXPECT_EQ(widget->log,
              (std::vector<std::string>{"enter", "move", "press", "drag", "drag", "release", "fling"}));
    PointerRouter::passiveMotion(601, glutY(200));
    EXPECT_EQ(widget->log.back(), "leave");
    EXPECT_EQ(PointerRouter::target(), scene.rotator());
}

// No passive motion comes first, so the press itself has to find the widget. Hover events may
// therefore precede it in the log, and only the last three entries are compared. The size check
// keeps the subtractions from underflowing.
TEST_F(PointerRouterTest, EveryButtonBehavesAlike) {
    for (int button : {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON}) {
        SCOPED_TRACE(button);
        widget->log.clear();
        PointerRouter::mouse(button, GLUT_DOWN, 405, glutY(300));
        Clock::advance(30);
        PointerRouter::mouse(button, GLUT_UP, 405, glutY(300));
        ASSERT_GE(widget->log.size(), 3u);
        EXPECT_EQ(widget->log[widget->log.size() - 3], "press");
        EXPECT_EQ(widget->log[widget->log.size() - 2], "release");
        EXPECT_EQ(widget->log.back(), "fling");
    }
}

// A fling needs an earlier sample that is recent enough. Holding still for 30 ms gives one with
// zero velocity, whereas a release in the same millisecond as the press, or 150 ms after the last
// drag, gives none. In the steady drag the reference is the sample at 60 ms, x = 430, so the
// release at x = 475 gives 45 * 1000 / 90 = 500 px/s.
TEST_F(PointerRouterTest, ReleaseVelocity) {
    struct Case {
        const char* what;
        std::vector<int> dragTimes;  // ms after the press of each 5 px step to the right
        int releaseAt;               // ms after the press
        bool fling;
        double vx;
        bool atOnce = false;         // every event handled at the release's time, each with its age
    } cases[] = {
        {"still press and release 30 ms apart", {}, 30, true, 0},
        {"press and release in the same millisecond", {}, 0, false, 0},
        {"steady 500 px/s drag", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 150, true,
         500},
        {"drag, then hold still 150 ms", {10, 20, 30}, 180, false, 0},
        {"steady 500 px/s drag handed over at once", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150},
         150, true, 500, true},
        {"drag, hold, release handed over at once", {10, 20, 30}, 180, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widget->log.clear();
        widget->velocities.clear();
        // Each case starts at the reading where the one before ended, so time never runs backwards
        // between them.
        const int start = Clock::now();
        // At time t: either the clock says t, or it says the release's time and the event is old.
        const auto at = [&](int t) {
            if (c.atOnce) {
                // For the drag at 10 ms of a 150 ms case, the clock reads start + 150 with a lag
                // of 140, and the sample must still count as taken at start + 10. Dated by the
                // clock alone, all samples would have age 0 and no fling would follow.
                Clock::freeze(start + c.releaseAt);
                Clock::setInputLag(c.releaseAt - t);
            } else {
                Clock::freeze(start + t);
            }
        };
        at(0);
        PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, glutY(300));
        int x = 400;
        for (int t : c.dragTimes) {
            at(t);
            x += 5;
            PointerRouter::motion(x, glutY(300));
        }
        at(c.releaseAt);
        PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, glutY(300));
        // The lag is shared state that the ordinary branch of the lambda doesn't touch, so it
        // would carry over into later cases.
        Clock::setInputLag(0);
        ASSERT_EQ(widget->velocities.size(), c.fling ? 1u : 0u);
        if (c.fling) {
            EXPECT_NEAR(widget->velocities[0].x, c.vx, 1e-9);
            EXPECT_EQ(widget->velocities[0].y, 0);
        }
    }
}

TEST(ReleaseVelocityTest, UsesTheOldestSampleYoungerThan100Ms) {
    const std::vector<PointerSample> history = {{0, 0, 0}, {10, 0, 50}, {20, 0, 120}, {30, 10, 160}};
    Vector2 v;
    ASSERT_TRUE(releaseVelocity(history, {40, 20}, 200, &v));
    // Reference is the sample at 120 ms (age 80); the one at 50 ms is 150 ms old.
    EXPECT_DOUBLE_EQ(v.x, (40 - 20) * 1000.0 / 80);
    EXPECT_DOUBLE_EQ(v.y, 20 * 1000.0 / 80);
    // An empty history yields no velocity, nor does a lone sample exactly 100 ms old: the age
    // limit is exclusive.
    EXPECT_FALSE(releaseVelocity({}, {0, 0}, 200, &v));
    EXPECT_FALSE(releaseVelocity({{5, 5, 100}}, {9, 9}, 200, &v));
}

// The press is 20 ms before the largest int and the release 40 ms later, when the reading is
// negative. The age must still come out as 40, giving 20 * 1000 / 40 = 500.
TEST(ReleaseVelocityTest, HoldsAcrossTheClockWrap) {
    const int beforeWrap = 2147483647 - 20;
    const std::vector<PointerSample> history = {{0, 0, beforeWrap}};
    Vector2 v;
    // Added as unsigned because overflow of a signed int is undefined behaviour.
    const int afterWrap = static_cast<int>(static_cast<unsigned>(beforeWrap) + 40u);
    ASSERT_TRUE(releaseVelocity(history, {20, 0}, afterWrap, &v));
    EXPECT_DOUBLE_EQ(v.x, 500);
}

}  // namespace
