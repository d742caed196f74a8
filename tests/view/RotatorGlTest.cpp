/*
 * Plays presses, drags and releases to a Rotator on a frozen clock and compares its orientation
 * with the same turns composed by OpenGL, so a current context is needed. Dragging turns the model
 * at once, by one degree a pixel, and the release leaves a spin in degrees per millisecond. That
 * spin shows only through apply, which also multiplies the current matrix. A rotator's first apply
 * merely notes the time; later ones turn by the time passed since the last apply, or since the
 * release if that came later.
 */
#include "view/Rotator.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "geom/Clock.h"

namespace {

using Matrix = std::array<float, 16>;

// The second route: the same turns composed by OpenGL itself.
Matrix glComposed(const std::function<void()>& turns) {
    // The turns are read from a matrix of their own, and the pop brings back the caller's. OpenGL
    // multiplies on the right, so the turn called last acts on the model first.
    Matrix m;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    turns();
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    return m;
}

Matrix orientationOf(const Rotator& r) {
    Matrix m;
    // A copy, so that a snapshot taken before a drag or a spin does not change with the rotator.
    for (int i = 0; i < 16; ++i) m[i] = r.orientation()[i];
    return m;
}

// A tolerance of 0 asks for equal elements, used where an orientation must not have been touched.
void expectMatrixNear(const Matrix& a, const Matrix& b, float tolerance = 2e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

class RotatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time moves only when a test advances it, which makes rates and angles predictable.
        Clock::freeze(1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override { Clock::release(); }

    // Steady drag to the right at 0.5 px/ms, 5 px every 10 ms, released without pausing.
    void flingRight(Rotator& r) {
        r.press({100, 100});
        for (int i = 1; i <= 30; ++i) {
            Clock::advance(10);
            r.drag({100.0 + 5 * i, 100});
        }
        // The last drag ended at 100 + 5 * 30 = 250 in this same millisecond, so the release adds
        // neither distance nor a pause.
        r.release({250, 100});
    }

    // apply() under an identity matrix, so it only advances the spin.
    void applyAt(Rotator& r) {
        glPushMatrix();
        glLoadIdentity();
        r.apply();
        glPopMatrix();
    }
};

TEST_F(RotatorTest, ConstructorAnglesTurnAboutVerticalThenHorizontal) {
    expectMatrixNear(orientationOf(Rotator()), glComposed([] {}));
    expectMatrixNear(orientationOf(Rotator(0, 20)), glComposed([] { glRotated(20, 1, 0, 0); }));
    expectMatrixNear(orientationOf(Rotator(10, 20)), glComposed([] {
                         // Standing last, the turn about y comes first for the model, and the tilt
                         // about x follows.
                         glRotated(20, 1, 0, 0);
                         glRotated(10, 0, 1, 0);
                     }));
}

TEST_F(RotatorTest, RotateAboutAxisIgnoresAxisLengthAndFullTurns) {
    Rotator a, b, c(10, 20), d(10, 20);
    a.rotateAboutAxis({0, 0, 2}, 37);
    b.rotateAboutAxis({0, 0, 1}, 37);
    expectMatrixNear(orientationOf(a), orientationOf(b), 1e-7f);
    expectMatrixNear(orientationOf(a), glComposed([] { glRotated(37, 0, 0, 1); }));
    // Starts from a tilted orientation, as a fault in the full turn could show less from the
    // identity.
    c.rotateAboutAxis({1, -2, 0.5}, 360);
    expectMatrixNear(orientationOf(c), orientationOf(d), 1e-5f);
}

TEST_F(RotatorTest, NinetyPixelDragTurnsNinetyDegreesAboutTheViewVertical) {
    Rotator r(10, 20);
    const Matrix before = orientationOf(r);
    r.press({300, 200});
    // Two drags of 45 pixels each, so the test also covers that the turns add up.
    r.drag({345, 200});
    r.drag({390, 200});
    expectMatrixNear(orientationOf(r), glComposed([&] {
                         // The new turn stands before the old orientation, so it is about the
                         // vertical of the view and not the tilted axis of the model.
                         glRotated(90, 0, 1, 0);
                         glMultMatrixf(before.data());
                     }));
}

TEST_F(RotatorTest, UpwardDragTiltsTheFrontTowardsThePointer) {
    Rotator r;
    r.press({300, 200});
    r.drag({300, 230});
    // y up in window pixels: the model turns by -30 degrees about x, so its front (+z) rises.
    expectMatrixNear(orientationOf(r), glComposed([] { glRotated(-30, 1, 0, 0); }));
}

TEST_F(RotatorTest, FlingKeepsSpinningAtTheReleaseRate) {
    Rotator r;
    flingRight(r);
    // 150 pixels in 300 ms, at one degree a pixel.
    EXPECT_NEAR(r.spinRateY(), 0.5, 1e-12);
    EXPECT_EQ(r.spinRateX(), 0);
    const Matrix released = orientationOf(r);
    applyAt(r);  // the first apply only records the time
    expectMatrixNear(orientationOf(r), released);
    Clock::advance(500);
    applyAt(r);
    expectMatrixNear(orientationOf(r), glComposed([&] {
                         // 0.5 degrees per millisecond over 500 ms.
                         glRotated(250, 0, 1, 0);
                         glMultMatrixf(released.data());
                     }),
                     1e-4f);
}

// A busy browser hands a whole flick over at once, each event with its age: the speed
// comes from when the finger moved, and without the ages there would be none.
TEST_F(RotatorTest, FlickHandedOverAtOnceSpinsAtTheFingersRate) {
    Rotator r;
    // The clock stays at 1000 and only the lag shrinks. The press therefore counts as 700, and the
    // drags as 710, 720 and so on up to 1000, which gives the same 150 pixels in 300 ms as a
    // steady drag.
    Clock::setInputLag(300);
    r.press({100, 100});
    for (int i = 1; i <= 30; ++i) {
        // Set before the drag, whose time is taken with the lag in force at that moment.
        Clock::setInputLag(300 - 10 * i);
        r.drag({100.0 + 5 * i, 100});
    }
    Clock::setInputLag(0);
    r.release({250, 100});
    EXPECT_NEAR(r.spinRateY(), 0.5, 1e-9);
    EXPECT_NEAR(r.spinRateX(), 0, 1e-9);
    Clock::setInputLag(50000);  // clamped: ten seconds at most
    EXPECT_EQ(Clock::inputTime(), Clock::now() - 10000);
    // A negative lag counts as none, which also leaves no lag behind for the tests that follow.
    Clock::setInputLag(-3);
    EXPECT_EQ(Clock::inputTime(), Clock::now());
}

TEST_F(RotatorTest, SetOrientationReplacesTheTurnAndKeepsTheSpin) {
    Rotator r(10, 20);
    const Matrix start = orientationOf(r);
    flingRight(r);
    r.setOrientation(start.data());
    expectMatrixNear(orientationOf(r), start, 0);
    EXPECT_NEAR(r.spinRateY(), 0.5, 1e-12);
}

TEST_F(RotatorTest, PressStopsASpinningModelWithoutTurningIt) {
    Rotator r;
    flingRight(r);
    applyAt(r);
    // The spin must really be running before the press: these 100 ms turn the model by 50 degrees.
    Clock::advance(100);
    applyAt(r);
    const Matrix spun = orientationOf(r);
    r.press({10, 10});
    EXPECT_EQ(r.spinRateY(), 0);
    expectMatrixNear(orientationOf(r), spun, 0);
    // A spin left over would show now, as 500 degrees more.
    Clock::advance(1000);
    applyAt(r);
    expectMatrixNear(orientationOf(r), spun, 0);
}

TEST_F(RotatorTest, NoSpinAfterHoldingStillOrReleasingAtOnce) {
    struct Case {
        const char* what;
        int holdMs;
    } cases[] = {{"held 200 ms", 200}, {"held 500 ms", 500}, {"released in the same millisecond", 0}};
    // A hold of exactly 200 ms is already too long for a fling, whereas the test below still gets
    // one after 150 ms. In the last case the pointer moves 40 pixels in no time at all, from which
    // no rate can be formed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rotator r;
        r.press({100, 100});
        if (c.holdMs > 0) {
            Clock::advance(10);
            r.drag({140, 100});
            Clock::advance(c.holdMs);
        }
        r.release({140, 100});
        EXPECT_EQ(r.spinRateY(), 0);
        EXPECT_EQ(r.spinRateX(), 0);
    }
}

TEST_F(RotatorTest, SpinCountsFromTheReleaseEvenWhenNoFrameWasDrawnMeanwhile) {
    // Frames are drawn while the pointer moves; then it holds still for 150 ms,
    // during which nothing is drawn, and is released: the spin starts there.
    Rotator r;
    applyAt(r);
    r.press({100, 100});
    for (int i = 1; i <= 10; ++i) {
        Clock::advance(10);
        r.drag({100.0 + 5 * i, 100});
        // Leaves a recorded time of 1100 behind. The release comes at 1250 and the next apply at
        // 1350, so counting from the last frame would turn the model for 250 ms instead of 100.
        applyAt(r);
    }
    Clock::advance(150);
    r.release({150, 100});
    ASSERT_GT(r.spinRateY(), 0) << "motion within the last 200 ms still flings";
    // Taken from the rotator, since the pause lowers the rate and only the angle that follows from
    // it is tested here.
    const double rate = r.spinRateY();
    const Matrix released = orientationOf(r);
    Clock::advance(100);
    applyAt(r);
    expectMatrixNear(orientationOf(r), glComposed([&] {
                         glRotated(rate * 100, 0, 1, 0);
                         glMultMatrixf(released.data());
                     }),
                     1e-4f);
}

TEST_F(RotatorTest, FirstApplyAfterAnyPauseOnlyRecordsTheTime) {
    Rotator r;
    flingRight(r);
    const Matrix released = orientationOf(r);
    // Counted as spinning time this would be 50000 degrees, or 320 beyond whole turns, and plainly
    // visible in the matrix.
    Clock::advance(100000);
    applyAt(r);
    expectMatrixNear(orientationOf(r), released, 0);
}

TEST_F(RotatorTest, ApplyMultipliesTheCurrentMatrix) {
    Rotator r(30, 0);
    glPushMatrix();
    glLoadIdentity();
    // With the shift already in the matrix, the rotation is multiplied in after it and turns the
    // model about its own centre, not about the viewer.
    glTranslated(0, 0, -6);
    r.apply();
    Matrix m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    expectMatrixNear(m, glComposed([] {
                         glTranslated(0, 0, -6);
                         glRotated(30, 0, 1, 0);
                     }));
}

}  // namespace
