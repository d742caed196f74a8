/*
 * Draws a slider and samples pixels to check its track, the marks beyond both ends and the
 * triangular knob. The value sets where the knob stands, through knobX, and the pressed and
 * hovered flags choose its colour. The fields are set directly, so no pointer events are involved.
 */
#include "overlay/Slider.h"

#include <gtest/gtest.h>

#include "overlay/WidgetTestSupport.h"

namespace {

const Rgb black{0, 0, 0};
// Also the knob's colour when it is neither pressed nor hovered.
const Rgb track = rgb255(0.1, 0.8, 0.8);

// Track of 100 px centred on (200, 50): L = 150, R = 249.
class SliderGlTest : public ::testing::Test {
protected:
    SliderGlTest() { slider.position = {200, 50}; }
    void drawSlider() {
        beginOverlayFrame(800, 600);
        slider.draw();
        frame.capture();
    }
    TestFrame frame;
    Slider slider;
};

TEST_F(SliderGlTest, TrackEndMarksAndKnob) {
    const struct {
        double value;
        bool pressed, hovered;
        Rgb knob;
    } cases[] = {{0, false, false, track},
                 {0.5, false, true, rgb255(0.8, 0.85, 0.85)},
                 {1, true, true, rgb255(0.2, 0.1, 0.8)},
                 {0.25, true, false, rgb255(0.2, 0.1, 0.8)}};
    // Pressed wins over hovered: the last two rows differ in hover but expect the same knob
    // colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider.setValue(c.value);
        slider.pressed = c.pressed;
        slider.hovered = c.hovered;
        drawSlider();
        EXPECT_TRUE(nearRgb(frame.pixel(151, 49), track, 1));
        EXPECT_TRUE(nearRgb(frame.pixel(247, 51), track, 1));
        EXPECT_TRUE(nearRgb(frame.pixel(147, 50), track, 1)) << "left end mark";
        EXPECT_EQ(frame.pixel(149, 50), black) << "gap before the track";
        EXPECT_TRUE(nearRgb(frame.pixel(252, 50), track, 1)) << "right end mark";
        EXPECT_EQ(frame.pixel(200, 47), black) << "below the track";
        // The knob stands on the track with its tip at y + 2, 16 px wide at y + 10.
        const int k = slider.knobX(slider.value);
        // The triangle widens upwards from its tip at y = 52 to its top at y = 60: 6 pixels left
        // of the centre is filled at y = 59 but still empty at y = 53.
        EXPECT_TRUE(nearRgb(frame.pixel(k, 58), c.knob, 1));
        EXPECT_TRUE(nearRgb(frame.pixel(k - 6, 59), c.knob, 1));
        EXPECT_EQ(frame.pixel(k - 6, 53), black);
        EXPECT_EQ(frame.pixel(k, 61), black);
        const int knobPixels = countInBox(frame, c.knob, k - 10, k + 10, 53, 62, 1);
        // A triangle 16 wide and 8 high covers 64 pixels, with slack for its slanted edges. The
        // counted box starts above the track, which has the idle knob's colour and would otherwise
        // be counted.
        EXPECT_NEAR(knobPixels, 64, 10);
    }
}

}  // namespace
