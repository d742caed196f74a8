/*
 * Checks the dial's picture and the link between drawing and spinning. Each draw paints the knob
 * at the current angle and then advances the spin by the clock time since the last step, so a new
 * angle shows one frame later. The clock is frozen for each test, and time passes only through
 * Clock::advance.
 */
#include "overlay/Dial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geom/Clock.h"
#include "overlay/WidgetTestSupport.h"

namespace {

const Rgb ring = rgb255(0.3, 0.4, 0.8);
const Rgb knobIdle = rgb255(0.7, 0.4, 0.8);

class DialGlTest : public ::testing::Test {
protected:
    DialGlTest() { dial.position = {300, 200}; }
    void SetUp() override { Clock::freeze(2000); }
    void TearDown() override { Clock::release(); }
    void drawDial() {
        beginOverlayFrame(800, 600);
        dial.draw();
        frame.capture();
    }
    // The knob's colour at the middle of the ring at angle a.
    Rgb knobPixel(double a) const {
        // The knob's path has radius 15 about (300, 200); floor picks the pixel that contains the
        // point.
        return frame.pixel(static_cast<int>(std::floor(300 + 15 * std::cos(a))),
                           static_cast<int>(std::floor(200 + 15 * std::sin(a))));
    }
    TestFrame frame;
    Dial dial;
};

TEST_F(DialGlTest, KnobSitsOnTheRingAtTheAngleInItsStateColour) {
    const struct {
        double angle;
        // Pressed wins over hovered: the third case sets both and expects the pressed colour. Its
        // angle of about 3 pi also shows that the drawing takes angles beyond one turn.
        bool pressed, hovered;
        Rgb knob;
    } cases[] = {{0, false, false, knobIdle},
                 {1.2, false, true, rgb255(0.9, 0.7, 0.85)},
                 {3.14159 + 2 * 3.14159, true, true, rgb255(0.8, 0.6, 0.75)},
                 {-2, true, false, rgb255(0.8, 0.6, 0.75)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        dial.setAngle(c.angle);
        dial.pressed = c.pressed;
        dial.hovered = c.hovered;
        drawDial();
        EXPECT_TRUE(nearRgb(knobPixel(c.angle), c.knob, 1));
        EXPECT_TRUE(nearRgb(knobPixel(c.angle + 3.14159), ring, 1)) << "ring opposite the knob";
        EXPECT_EQ(frame.pixel(300, 200), (Rgb{0, 0, 0})) << "the ring's hole";
    }
}

TEST_F(DialGlTest, DrawingAdvancesTheSpinByTheTimeSinceItsLastStep) {
    Interactive& face = dial;
    face.press({320, 200});
    face.release({320, 200});
    face.fling({320, 200}, {0, 314.159});  // about pi / 2 rad/s... at radius 20: 15.7 rad/s
    const double rate = dial.spinRate;
    ASSERT_GT(rate, 15);
    drawDial();
    EXPECT_EQ(dial.angle, 0) << "no time has passed";

    // Away from the screen for a while: the first frame back makes up all of it.
    Clock::advance(100);
    drawDial();
    EXPECT_TRUE(nearRgb(knobPixel(0), knobIdle, 1)) << "the frame shows the angle before the step";
    EXPECT_NEAR(dial.angle, 0.1 * rate, 1e-12);
    // No time has passed since the last frame, so this one shows the new angle and adds nothing to
    // it.
    drawDial();
    EXPECT_TRUE(nearRgb(knobPixel(0.1 * rate), knobIdle, 1));
    Clock::advance(4000);
    drawDial();
    EXPECT_NEAR(dial.angle, 4.1 * rate, 1e-9);

    dial.hidden = true;  // hidden widgets are not drawn, so the spin waits
    Clock::advance(1000);
    EXPECT_NEAR(dial.angle, 4.1 * rate, 1e-9);
    // The second that went by undrawn is dropped, not made up: the press ends the spin before a
    // draw could apply it.
    face.press({320, 200});
    Clock::advance(1000);
    drawDial();
    EXPECT_NEAR(dial.angle, 4.1 * rate, 1e-9) << "the press stopped it";
}

}  // namespace
