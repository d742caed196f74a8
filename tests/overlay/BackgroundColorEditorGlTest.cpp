/*
 * Draws the colour editor into an offscreen frame and checks single pixels and pixel counts: the
 * digits' colour, the bars' gradients and the markers' states. The fixture's channels array is
 * shared with the editor, so a test can set a value there and draw it, or drag a marker and read
 * the new value back. Pointer calls change the state only; drawEditor has to run again before the
 * pixels are read.
 */
#include "overlay/BackgroundColorEditor.h"

#include <gtest/gtest.h>

#include "overlay/WidgetTestSupport.h"

namespace {

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

// Bars from x = 30 to 129 on rows y = 520, 535, 550; digits from x = 135.
class ColorEditorGlTest : public ::testing::Test {
protected:
    ColorEditorGlTest() : editor(channels) { editor.position = {80, 520}; }
    // Draws over a mid grey, so that both black and white digits show.
    void drawEditor() {
        beginOverlayFrame(800, 600, 0.5, 0.5, 0.5);
        editor.draw();
        frame.capture();
    }
    // The box starts at x = 135, past the bars and their right end marks, so the black at the
    // bars' left ends is not taken for black digits.
    int digitPixels(const Rgb& colour) const { return countInBox(frame, colour, 135, 200, 510, 565, 0); }
    // Must stay declared before editor, whose constructor is handed this array.
    int channels[3] = {9, 48, 75};
    BackgroundColorEditor editor;
    TestFrame frame;
};

TEST_F(ColorEditorGlTest, DigitsTurnBlackAtAnAverageOf128) {
    // 127 + 128 + 128 = 383 averages 127.67 and stays white, while 384 gives exactly 128 and turns
    // black.
    const struct {
        int r, g, b;
        bool black;
    } cases[] = {{9, 48, 75, false}, {127, 128, 128, false}, {128, 128, 128, true}, {255, 0, 130, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        channels[0] = c.r;
        channels[1] = c.g;
        channels[2] = c.b;
        drawEditor();
        EXPECT_EQ(digitPixels(black) > 20, c.black);
        EXPECT_EQ(digitPixels(white) > 20, !c.black);
    }
}

TEST_F(ColorEditorGlTest, TextFollowsAnEditWithinTheSameFrame) {
    channels[0] = channels[1] = channels[2] = 127;
    drawEditor();
    ASSERT_GT(digitPixels(white), 20);
    Interactive& face = editor;
    const double k = editor.markerX(127);
    face.press({k, 521});
    face.drag({k + 3, 521});
    face.release({k + 3, 521});
    // Green and blue stay at 127, so red needs at least 130 for the sum of 384 that turns the
    // digits black.
    ASSERT_GT(channels[0], 129);
    drawEditor();
    EXPECT_EQ(digitPixels(white), 0);
    EXPECT_GT(digitPixels(black), 20);
}

TEST_F(ColorEditorGlTest, BarsRunFromBlackToTheChannelsColour) {
    beginOverlayFrame(800, 600, 0.5, 0.5, 0.5);
    editor.draw();
    frame.capture();
    const struct {
        int y;
        Rgb full;
    } bars[] = {{520, {255, 0, 0}}, {535, {0, 255, 0}}, {550, {0, 0, 255}}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.y);
        EXPECT_TRUE(nearRgb(frame.pixel(30, b.y), black, 4));
        EXPECT_TRUE(nearRgb(frame.pixel(128, b.y), b.full, 4));
        const Rgb half{b.full[0] / 2, b.full[1] / 2, b.full[2] / 2};
        // x = 79 is midway between 30 and 128. A channel climbs about 2.6 a pixel, so a tolerance
        // of 4 allows for roughly one pixel's shift.
        EXPECT_TRUE(nearRgb(frame.pixel(79, b.y), half, 4));
        EXPECT_EQ(frame.pixel(27, b.y), black) << "left end mark";
        EXPECT_TRUE(nearRgb(frame.pixel(132, b.y), b.full, 1)) << "right end mark";
    }
}

TEST_F(ColorEditorGlTest, MarkersSitOverTheirValuesInTheStateColour) {
    const Rgb idle = rgb255(0.1, 0.8, 0.8);
    const Rgb hover = rgb255(0.8, 0.85, 0.85);
    const Rgb pressed = rgb255(0.2, 0.1, 0.8);
    Interactive& face = editor;
    face.move({80, 537});  // hovered on green
    drawEditor();
    // Marker tips point down at y1 = y0 + 4; a pixel 6 above the tip is well inside the triangle.
    EXPECT_TRUE(nearRgb(frame.pixel(editor.markerX(9), 520 + 2 + 6), idle, 1));
    EXPECT_TRUE(nearRgb(frame.pixel(editor.markerX(48), 535 + 2 + 6), hover, 1));
    EXPECT_TRUE(nearRgb(frame.pixel(editor.markerX(75), 550 + 2 + 6), idle, 1));
    // The marker is still looked for at 75 afterwards, so a press without a drag must leave the
    // value alone.
    face.press({80, 552});  // pressed on blue
    drawEditor();
    EXPECT_TRUE(nearRgb(frame.pixel(editor.markerX(48), 535 + 2 + 6), idle, 1));
    EXPECT_TRUE(nearRgb(frame.pixel(editor.markerX(75), 550 + 2 + 6), pressed, 1));
}

}  // namespace
