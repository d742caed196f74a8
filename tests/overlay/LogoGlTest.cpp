#include "overlay/Logo.h"

#include <gtest/gtest.h>

#include "geom/Clock.h"
#include "overlay/WidgetTestSupport.h"
#include "support/ExpectedTexts.h"

namespace {

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

// Bounding box of the white pixels in rows y0 ... y1; false when there are none.
bool whiteBox(const TestFrame& frame, int y0, int y1, int box[4]) {
    return frame.boundsWhere([&](int, int y, const Rgb& c) { return y >= y0 && y <= y1 && c == white; }, box);
}

// Where the overlay puts the logo in an 800 x 600 window.
class LogoGlTest : public ::testing::Test {
protected:
    LogoGlTest() { logo.position = {740, 30}; }
    void SetUp() override { Clock::freeze(3000); }
    void TearDown() override { Clock::release(); }
    void drawLogo() {
        beginOverlayFrame(800, 600);
        logo.draw();
        frame.capture();
    }
    TestFrame frame;
    Logo logo;
};

TEST_F(LogoGlTest, CreditAppearsAboveTheLogoOnlyOnceFullyOpen) {
    // The lower line's width and the lines' common centre. The English "mathematical
    // models" is too wide to centre 60 px from the window's edge; it ends 1.5 px short of it.
    struct Credit {
        double lowerWidth, centre;
    };
    const Credit credit = englishBuild() ? Credit{130, 740 + 58.5 - 130.5 / 2} : Credit{116, 740};
    drawLogo();
    EXPECT_EQ(logo.progress, 0);
    EXPECT_EQ(frame.countNear(white, 0), 0);
    static_cast<Interactive&>(logo).enter();
    const struct {
        bool hovered;
        int advance;
        bool credit;
    } frames[] = {{true, 250, false}, {true, 249, false}, {true, 2, true}, {true, 1000, true}, {false, 1, false},
                  {true, 1, false},   {true, 10, true},   {false, 300, false}};
    for (const auto& f : frames) {
        if (f.hovered)
            logo.enter();
        else
            logo.leave();
        Clock::advance(f.advance);
        drawLogo();
        SCOPED_TRACE(testing::Message() << "progress " << logo.progress);
        EXPECT_EQ(frame.countNear(white, 0) > 0, f.credit);
        if (!f.credit) continue;

        int all[4];
        ASSERT_TRUE(whiteBox(frame, 0, 599, all));
        EXPECT_GT(all[2], 30 + 37) << "above the open logo, whose sector reaches 37 px over its centre";
        EXPECT_LT(all[3], 600 - 400) << "and close to it";
        EXPECT_GE(all[0], 0);
        EXPECT_LT(all[1], 799) << "inside the window, clear of its right edge";
        EXPECT_NEAR((all[0] + all[1]) / 2.0, credit.centre, 3) << "centred on the logo";

        // Two lines: the longer "modelli matematici" (or "mathematical models") under the
        // shorter "Velaridomo".
        int lower[4], upper[4];
        ASSERT_TRUE(whiteBox(frame, all[2], 30 + 57, lower));
        ASSERT_TRUE(whiteBox(frame, 30 + 58, all[3], upper));
        EXPECT_EQ(countInBox(frame, white, 600, 799, 30 + 56, 30 + 59, 0), 0) << "a gap between the lines";
        EXPECT_NEAR(lower[1] - lower[0], credit.lowerWidth, 6);
        EXPECT_NEAR(upper[1] - upper[0], 65, 6);
        EXPECT_NEAR((lower[0] + lower[1]) / 2.0, credit.centre, 3);
        EXPECT_NEAR((upper[0] + upper[1]) / 2.0, credit.centre, 3);
        EXPECT_GT(upper[3] - upper[2], 9) << "capital V";
    }
}

TEST_F(LogoGlTest, RingArmsAndSectorInTheirColours) {
    const Rgb ring = rgb255(237 / 255.0, 65 / 255.0, 92 / 255.0);
    const Rgb arm = rgb255(0, 142 / 255.0, 169 / 255.0);
    drawLogo();
    // At rest: the ring passes through angle 0 (the arc runs from 1.251 to 2 pi + 0.315).
    EXPECT_TRUE(nearRgb(frame.pixel(740 + 19, 30), ring));
    EXPECT_TRUE(nearRgb(frame.pixel(740 - 19, 30), ring));
    // The fixed arm along 0.415 rad, 1.5 px inside its outer line, beyond the sector's reach.
    const double c = Logo::fixedAngle;
    const int ax = static_cast<int>(740 + 52 * std::cos(c) - 1.5 * std::sin(c));
    const int ay = static_cast<int>(30 + 52 * std::sin(c) + 1.5 * std::cos(c));
    EXPECT_TRUE(nearRgb(frame.pixel(ax, ay), arm));
    // The sector fills the space between the arms near the centre.
    const Logo::Shape rest = Logo::shapeAt(0);
    const int sx = static_cast<int>(740 + rest.q.x + 20 * std::cos(rest.bisector));
    const int sy = static_cast<int>(30 + rest.q.y + 20 * std::sin(rest.bisector));
    EXPECT_TRUE(nearRgb(frame.pixel(sx, sy), ring));
    EXPECT_EQ(frame.pixel(740, 30 - 10), black) << "the ring's hole";

    // Halfway the flip leaves the arms and the sector edge-on: a thin line along the bisector.
    logo.enter();
    Clock::advance(250);
    drawLogo();
    ASSERT_NEAR(logo.progress, 0.5, 1e-12);
    EXPECT_EQ(countInBox(frame, arm, 660, 799, 0, 120, 0), 0) << "no arm area left";
}

}  // namespace
