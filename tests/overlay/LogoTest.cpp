/*
 * Checks the logo's credit placement, the shape of its arms, its opening animation and its hit
 * circle, without drawing. The credit axis and the shape are pure functions of their arguments.
 * The animation keeps its progress and last time between calls: enter and leave choose the
 * direction, and animate takes the current time in milliseconds, so the tests pass times directly
 * and need no clock.
 */
#include "overlay/Logo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = 3.141592653589793;

// Distance of a point from the line through the origin at angle a.
double distanceFromLine(const Vector2& p, double a) { return std::abs(std::cos(a) * p.y - std::sin(a) * p.x); }

double length(const Vector2& p) { return std::hypot(p.x, p.y); }

TEST(LogoCredit, CentredOverTheLogoUnlessTheWiderLineWouldReachTheWindowsEdge) {
    // The logo's centre is 60 px from the window's right edge; a line may come to 1.5 px of it.
    const struct {
        double widestLine;
        // The axis is the smaller of 0 and 58.5 less half the width. A width of 117 just fits,
        // 117.2 moves the line left by 0.1, and 130.5 moves it by 65.25 - 58.5 = 6.75.
        double axis;
    } cases[] = {{0, 0}, {116.3, 0}, {117, 0}, {117.2, -0.1}, {130.5, -6.75}, {200, -41.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widestLine);
        EXPECT_NEAR(Logo::creditAxis(c.widestLine), c.axis, 1e-12);
        EXPECT_LE(Logo::creditAxis(c.widestLine) + c.widestLine / 2, 58.5 + 1e-12);
    }
}

TEST(LogoShape, ArmsAndInnerCorner) {
    const double c = Logo::fixedAngle;
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(t);
        const Logo::Shape s = Logo::shapeAt(t);
        EXPECT_NEAR(s.theta, t == 0 ? 1.151 : t == 1 ? pi - 0.415 : s.theta, 1e-12);
        // The corner is thus 3 / sin(half the opening) from the origin: about 8.3 at rest, where
        // the arms are 0.736 rad apart, and about 3.3 when fully open.
        EXPECT_NEAR(s.bisector, (c + s.theta) / 2, 1e-12);
        // The inner corner lies on the bisector, 3 px from both arms.
        EXPECT_NEAR(distanceFromLine(s.q, c), 3, 1e-12);
        EXPECT_NEAR(distanceFromLine(s.q, s.theta), 3, 1e-12);
        EXPECT_NEAR(std::atan2(s.q.y, s.q.x), s.bisector, 1e-12);
        // Each arm is 61.5 long and 3 wide, widened towards the other arm.
        EXPECT_NEAR(length(s.p1), 61.5, 1e-12);
        EXPECT_NEAR(length(s.r1), 61.5, 1e-12);
        EXPECT_NEAR(distanceFromLine(s.p2, c), 3, 1e-12);
        EXPECT_NEAR(distanceFromLine(s.r2, s.theta), 3, 1e-12);
        EXPECT_NEAR(length(s.p2 - s.q), length(s.r2 - s.q), 1e-9) << "mirror images about the bisector";
        // The second point of each arm lies at an angle nearer the bisector, so the width grows
        // inwards and not away from the other arm.
        EXPECT_LT(std::abs(std::atan2(s.p2.y, s.p2.x) - s.bisector), std::abs(c - s.bisector));
        EXPECT_LT(std::abs(std::atan2(s.r2.y, s.r2.x) - s.bisector), std::abs(s.theta - s.bisector));
    }
    // Fully open the arms stand symmetric about the vertical.
    const Logo::Shape open = Logo::shapeAt(1);
    // The moving arm ends at pi - 0.415, the mirror image of the fixed one at 0.415, which puts
    // the bisector upright and the corner at x = 0.
    EXPECT_NEAR(open.r1.x, -open.p1.x, 1e-12);
    EXPECT_NEAR(open.r1.y, open.p1.y, 1e-12);
    EXPECT_NEAR(open.q.x, 0, 1e-12);
}

class LogoTest : public ::testing::Test {
protected:
    LogoTest() { logo.position = {740, 30}; }
    Interactive& face() { return logo; }
    Logo logo;
};

TEST_F(LogoTest, OpensInHalfASecondAndClosesInAFifth) {
    // This call has to come before the enter: it stores 4000 as the last time. Without it the
    // first step would count 4100 ms and open the logo at once.
    logo.animate(4000);
    EXPECT_EQ(logo.progress, 0) << "the first frame counts from last time 0, but at rest nothing moves";
    face().enter();
    const struct {
        bool hovered;
        int advance;
        // Opening adds 1/500 per millisecond and closing takes off 1/200: 100 ms gives 0.2, and 1
        // ms of closing gives 0.995. Progress stops at the ends, so 0.998 plus 2 ms is 1 and not
        // 1.002. A change of direction continues from the current progress.
        double progress;
        bool credit;
    } steps[] = {
        {true, 100, 0.2, false}, {true, 150, 0.5, false}, {true, 249, 0.998, false}, {true, 2, 1, true},
        {true, 300, 1, true},    {false, 1, 0.995, false}, {false, 99, 0.5, false},   {true, 100, 0.7, false},
        {false, 60, 0.4, false}, {false, 80, 0, false},    {false, 500, 0, false},
    };
    int now = 4000;
    for (const auto& s : steps) {
        if (s.hovered)
            face().enter();
        else
            face().leave();
        now += s.advance;
        SCOPED_TRACE(now);
        logo.animate(now);
        EXPECT_NEAR(logo.progress, s.progress, 1e-9);
        EXPECT_EQ(logo.creditShown(), s.credit);
        EXPECT_EQ(logo.hovered, s.hovered);
    }
}

TEST_F(LogoTest, CreditNeedsProgressExactlyOne) {
    // The exact comparison works because the animation stops at exactly 1; anything short of that,
    // however close, shows no credit.
    for (double p : {0.0, 0.5, 0.999999999, 1.0}) {
        SCOPED_TRACE(p);
        logo.progress = p;
        EXPECT_EQ(logo.creditShown(), p == 1.0);
    }
}

TEST_F(LogoTest, HitCircleOfRadiusThirty) {
    const struct {
        // (722, 54) is 18 across and 24 up, exactly 30 from the centre, and the edge does not
        // count as a hit.
        Vector2 point;
        bool inside;
    } cases[] = {{{740, 30}, true}, {{769.9, 30}, true}, {{770, 30}, false}, {{722, 54}, false}, {{722, 53.9}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(logo.interactiveAt(c.point), c.inside ? &face() : nullptr);
    }
}

}  // namespace
