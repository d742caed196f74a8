// GLUT's elapsed-time clock is an int and wraps to negative values after
// 2^31 ms (24.8 days). Everything that steps with elapsed time must behave
// across the wrap exactly as it does anywhere else: each case runs the same
// input once from an ordinary clock reading and once just before the wrap.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "geom/Clock.h"
#include "overlay/Dial.h"
#include "overlay/Logo.h"
#include "overlay/SceneMenu.h"
#include "support/GlTestSupport.h"
#include "view/Rotator.h"

namespace {

// Runs a scenario with the clock starting at start and returns what it measured.
using Scenario = std::function<double(int start)>;

double rotatorSpin(int start) {
    Clock::freeze(start);
    Rotator r;
    r.press({100, 100});
    for (int i = 1; i <= 10; ++i) {
        Clock::advance(10);
        r.drag({100.0 + 5 * i, 100});
    }
    r.release({150, 100});
    glPushMatrix();
    glLoadIdentity();
    r.apply();
    Clock::advance(180);  // crosses the wrap when started just before it
    r.apply();
    glPopMatrix();
    return r.orientation()[8];  // sin of the angle turned about the vertical axis
}

double dialSpin(int start) {
    Clock::freeze(start);
    Dial dial;
    dial.position = {100, 100};
    dial.fling({115, 100}, {0, 1000});
    Clock::advance(120);
    dial.draw();
    return dial.angle;
}

double menuOpening(int start) {
    Clock::freeze(start);
    SceneMenu menu;
    menu.draw();
    menu.enter();
    Clock::advance(60);
    menu.draw();
    return menu.openness;
}

double logoOpening(int start) {
    Clock::freeze(start);
    Logo logo;
    logo.draw();
    logo.enter();
    Clock::advance(150);
    logo.draw();
    return logo.progress;
}

TEST(ClockWrap, ElapsedTimeStepsAreTheSameAcrossTheWrap) {
    TestFrame frame;
    struct Case {
        const char* what;
        Scenario scenario;
    } cases[] = {{"rotator spin", rotatorSpin},
                 {"dial spin", dialSpin},
                 {"scene menu unfolding", menuOpening},
                 {"logo animation", logoOpening}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double ordinary = c.scenario(1000);
        const double acrossWrap = c.scenario(INT_MAX - 50);
        EXPECT_NE(ordinary, 0) << "the scenario must move something";
        EXPECT_NEAR(acrossWrap, ordinary, 1e-6);
    }
    Clock::release();
}

TEST(ClockWrap, FrozenClockWrapsLikeGlutsInt) {
    Clock::freeze(INT_MAX);
    Clock::advance(1);
    EXPECT_EQ(Clock::now(), INT_MIN);
    Clock::release();
}

}  // namespace
