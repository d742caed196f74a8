/*
 * Checks the dial's arithmetic: the angle gained by dragging, the spin rate taken from a fling,
 * and the advance of that spin with the clock. A drag adds the sine of the angle swept since the
 * previous point; a fling after the release sets `spinRate`, advanceSpin turns it into angle, and
 * the next press sets it back to 0. The clock is frozen for each test, so elapsed times are exact.
 */
#include "overlay/Dial.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geom/Clock.h"

namespace {

const double pi = 3.141592653589793;

class DialTest : public ::testing::Test {
protected:
    DialTest() { dial.position = {300, 200}; }
    void SetUp() override { Clock::freeze(1000); }
    void TearDown() override { Clock::release(); }
    Interactive& face() { return dial; }
    Vector2 onCircle(double radius, double a) const {
        return dial.position + Vector2(std::cos(a), std::sin(a)) * radius;
    }
    // Drags around the centre in n equal steps from angle `from` through `turn` radians.
    void dragAround(double radius, double from, double turn, int n) {
        // The press supplies the point from which the first drag is measured. The release is at
        // the last drag's point, so the n drags make up the whole turn.
        face().press(onCircle(radius, from));
        for (int i = 1; i <= n; ++i) face().drag(onCircle(radius, from + turn * i / n));
        face().release(onCircle(radius, from + turn));
    }
    // Does the time step by hand, so that no drawing is needed.
    void spinStep() { dial.advanceSpin(Clock::now()); }
    Dial dial;
};

TEST(DialSweep, SineOfTheSweptAngle) {
    const struct {
        Vector2 from, to;
        // The sine is the cross product over both lengths: (3, 0) to (2, 2) gives 6 / (3 * 2.83) =
        // 0.707. A half turn therefore counts as 0, and a point on the centre, which has no
        // direction, gives 0 instead of a division by zero.
        double sine;
    } cases[] = {
        {{1, 0}, {0, 1}, 1},
        {{0, 1}, {1, 0}, -1},
        {{3, 0}, {2, 2}, std::sqrt(0.5)},
        {{2, 0}, {-5, 0}, 0},
        {{0, 0}, {1, 1}, 0},
        {{1, 1}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << ", " << c.from.y << ") -> (" << c.to.x << ", "
                                        << c.to.y << ")");
        EXPECT_NEAR(Dial::sweptSine(c.from, c.to), c.sine, 1e-15);
    }
}

TEST_F(DialTest, AFullTurnAddsAlmostTwoPi) {
    // n steps of 2 pi / n each add sin(2 pi / n): n sin(2 pi / n) < 2 pi.
    const struct {
        double radius;
        int steps;
        // With 36 steps of 10 degrees the sum is 36 * 0.17365 = 6.251 against 6.283, about 0.5 %
        // short, hence the bound of 0.99 below. The radius cancels out, and a negative turn gives
        // the same with the opposite sign.
        double turn;
    } cases[] = {{15, 36, 2 * pi}, {5, 36, 2 * pi}, {60, 36, 2 * pi}, {15, 360, 2 * pi}, {15, 36, -2 * pi},
                 {15, 72, 4 * pi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " steps " << c.steps << " turn " << c.turn);
        // Each case starts from 1 again, since the angle accumulates over drags.
        dial.setAngle(1);
        dragAround(c.radius, 0.3, c.turn, c.steps);
        const double perStep = c.turn / c.steps;
        const double expected = c.steps * std::sin(perStep);
        EXPECT_NEAR(dial.angle - 1, expected, 1e-9);
        EXPECT_LT(std::abs(dial.angle - 1), std::abs(c.turn)) << "slightly less than the turn";
        EXPECT_GT(std::abs(dial.angle - 1), std::abs(c.turn) * 0.99);
    }
    EXPECT_EQ(dial.spinRate, 0) << "dragging alone starts no spin";
}

TEST_F(DialTest, FlingSpinRateFromTheReleaseVelocity) {
    const struct {
        const char* what;
        Vector2 offset, velocity;
        // In the first case the point moves from (20, 0) to (20, 0.2) in a millisecond, giving
        // 9.9997 rad/s. The slow case would give 0.15 / 20 = 0.0075 rad/s, which is under the
        // limit and becomes exactly 0.
        double rate;
    } cases[] = {
        // One millisecond of 200 px/s tangential motion at radius 20 sweeps atan(0.2 / 20).
        {"counter-clockwise", {20, 0}, {0, 200}, 1000 * std::atan2(0.2, 20)},
        {"clockwise", {0, 10}, {300, 0}, -1000 * std::atan2(0.3, 10)},
        {"radial motion does not turn", {20, 0}, {500, 0}, 0},
        {"below 0.01 rad/s is rest", {20, 0}, {0, 0.15}, 0},
        {"released on the centre", {0, 0}, {0, 200}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double rate = Dial::flingRate(c.offset, c.velocity);
        EXPECT_FALSE(std::isnan(rate));
        EXPECT_NEAR(rate, c.rate, 1e-9);
        // The press clears the spin left by the case before.
        face().press(dial.position + c.offset);
        face().release(dial.position + c.offset);
        face().fling(dial.position + c.offset, c.velocity);
        EXPECT_NEAR(dial.spinRate, c.rate, 1e-9);
    }
    EXPECT_NEAR(Dial::flingRate({20, 0}, {0, 200}), 10, 0.001) << "about v / r";
}

TEST_F(DialTest, SpinAdvancesWithTheClockUntilThePress) {
    dial.setAngle(0.5);
    face().press({320, 200});
    face().release({320, 200});
    face().fling({320, 200}, {0, 200});
    const double rate = dial.spinRate;
    ASSERT_GT(rate, 9);

    Clock::advance(250);
    spinStep();
    EXPECT_NEAR(dial.angle, 0.5 + 0.25 * rate, 1e-12);
    Clock::advance(100);
    // The two steps add up to 350 ms, so each one counts only from the step before it.
    spinStep();
    EXPECT_NEAR(dial.angle, 0.5 + 0.35 * rate, 1e-12);

    // A long time without being drawn is made up in one step.
    Clock::advance(60000);
    spinStep();
    const double caughtUp = 0.5 + 60.35 * rate;
    EXPECT_NEAR(dial.angle, caughtUp, 1e-9);
    EXPECT_GT(dial.angle, 2 * pi) << "never wrapped";
    // A second step at the same clock time adds nothing.
    spinStep();
    EXPECT_NEAR(dial.angle, caughtUp, 1e-9);

    face().press({320, 200});
    EXPECT_EQ(dial.spinRate, 0);
    Clock::advance(500);
    spinStep();
    EXPECT_NEAR(dial.angle, caughtUp, 1e-9);
    face().release({320, 200});
    Clock::advance(500);
    spinStep();
    EXPECT_NEAR(dial.angle, caughtUp, 1e-9) << "a release without a fling leaves it at rest";
}

TEST_F(DialTest, ReleaseWithoutSpeedLeavesThePressedDialAtRest) {
    // This spin starts without a press. It is here so that the dial has a rate to lose: the press
    // must clear it, and the slow fling must not start another.
    face().fling({320, 200}, {0, 200});
    ASSERT_NE(dial.spinRate, 0);
    face().press({320, 200});
    face().release({320, 200});
    face().fling({320, 200}, {0.05, 0.05});  // speed squared 0.005
    EXPECT_EQ(dial.spinRate, 0);
}

TEST_F(DialTest, FlingOnTheCentreStartsNoSpin) {
    dial.setAngle(2);
    face().press({310, 200});
    // The centre has no angle, so this drag leaves the dial at 2, and the fling from there has no
    // radius to turn about.
    face().drag({300, 200});
    face().release({300, 200});
    face().fling({300, 200}, {120, -80});
    EXPECT_EQ(dial.spinRate, 0);
    Clock::advance(1000);
    spinStep();
    EXPECT_TRUE(std::isfinite(dial.angle));
    EXPECT_EQ(dial.angle, 2) << "the drag onto the centre sweeps nothing either";
}

TEST_F(DialTest, SpinStepSurvivesTheClockWrapping) {
    Clock::freeze(INT_MAX - 100);
    face().press({320, 200});
    face().release({320, 200});
    face().fling({320, 200}, {0, 200});
    const double rate = dial.spinRate;
    // The clock value no longer fits above the one stored at the fling, yet the elapsed time must
    // still come out as 300 ms, or 0.3 s of spin.
    Clock::advance(300);  // past INT_MAX
    spinStep();
    EXPECT_NEAR(dial.angle, 0.3 * rate, 1e-9);
}

TEST_F(DialTest, HitCircleAndHover) {
    const struct {
        Vector2 point;
        // The circle has radius 20 and excludes its edge: (312, 216) is 12 across and 16 up,
        // exactly 20 away, and misses.
        bool inside;
    } cases[] = {{{300, 200}, true}, {{319.9, 200}, true}, {{320, 200}, false}, {{312, 216}, false}, {{312, 215.9}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(dial.interactiveAt(c.point), c.inside ? &face() : nullptr);
    }
    face().enter();
    EXPECT_TRUE(dial.hovered);
    face().move({305, 200});
    face().leave();
    EXPECT_FALSE(dial.hovered);
}

}  // namespace
