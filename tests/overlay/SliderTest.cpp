/*
 * Checks the slider's arithmetic and pointer handling without drawing. knobX turns a value into a
 * whole pixel column and valueAtPixel turns a column back, and dragging relies on the two
 * agreeing. A press either grabs the knob where it stands or jumps it under the pointer; each drag
 * then moves the knob's column by the motion since the previous event and reads the value off the
 * new column. setValue keeps the result within the range.
 */
#include "overlay/Slider.h"

#include <gtest/gtest.h>

namespace {

// Track of 100 px centred on x = 200: L = 150, R = 249, one value step of 1/99 per pixel.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() { slider.position = {200, 50}; }
    Interactive& face() { return slider; }
    Slider slider;
};

TEST_F(SliderTest, TrackEndsAndKnobColumns) {
    EXPECT_EQ(slider.left(), 150);
    EXPECT_EQ(slider.right(), 249);
    const struct {
        double value;
        int column;
    } cases[] = {{0, 150}, {1, 249}, {0.5, 199}, {49.0 / 99, 199}, {50.0 / 99, 200}, {0.999, 248}};
    // knobX truncates: 0.5 gives 150 + 49.5 = 199.5 and so column 199, the same as 49/99. Only the
    // full value 1 reaches column 249; 0.999 still gives 248.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(slider.knobX(c.value), c.column);
    }
    EXPECT_DOUBLE_EQ(slider.valueAtPixel(150), 0);
    EXPECT_DOUBLE_EQ(slider.valueAtPixel(249), 1);
    EXPECT_DOUBLE_EQ(slider.valueAtPixel(174), 24.0 / 99);
    // valueAtPixel goes on linearly outside the track, here to -10/99, so holding the value in
    // range is left to setValue.
    EXPECT_LT(slider.valueAtPixel(140), 0) << "not clamped";
}

// The value read off a column must show the knob on that same column, or one-pixel drag
// steps get stuck; checked for the placements and ranges the scenes use.
TEST(SliderMapping, EveryColumnRoundTrips) {
    const struct {
        double x, length, minimum, maximum;
    } cases[] = {{200, 100, 0, 1}, {150, 100, 0, 1}, {350, 400, 0, 1}, {200, 100, -3, 7}, {301.5, 37, 2, 2.5}};
    for (const auto& c : cases) {
        Slider s;
        s.position = {c.x, 20};
        s.length = c.length;
        s.minimum = c.minimum;
        s.maximum = c.maximum;
        const int first = static_cast<int>(s.left());
        // Because knobX truncates, a value that rounding left slightly low would show one column
        // too far left. The last row makes this hardest, with a range of 0.5 spread over 36 steps.
        for (int px = first; px <= s.right(); ++px) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << " length " << c.length << " column " << px);
            EXPECT_EQ(s.knobX(s.valueAtPixel(px)), px);
        }
    }
}

TEST_F(SliderTest, HitBoxReachesTenBeyondTheEndsAndThirtyAbove) {
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{140, 50}, true},   {{139.9, 50}, false}, {{259, 50}, true},   {{259.1, 50}, false},
        {{200, 40}, true},   {{200, 39.9}, false}, {{200, 80}, true},   {{200, 80.1}, false},
        {{140, 80}, true},   {{259, 40}, true},
    };
    // The box runs from 150 - 10 to 249 + 10 in x and from 50 - 10 to 50 + 30 in y, and its edges
    // belong to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(slider.contains(c.point), c.inside);
        EXPECT_EQ(slider.interactiveAt(c.point), c.inside ? &face() : nullptr);
    }
}

TEST_F(SliderTest, SetValueStoresTheNearerBoundOutsideTheRange) {
    slider.minimum = -3;
    slider.maximum = 7;
    const struct {
        double in, out;
    } cases[] = {{-3.5, -3}, {7.25, 7}, {2, 2}, {-3, -3}, {7, 7}, {-1e300, -3}, {1e300, 7}};
    // Values outside must come back as the bound itself, hence the exact comparison, even for
    // inputs as large as 1e300.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        slider.setValue(c.in);
        EXPECT_EQ(slider.value, c.out);
    }
}

TEST_F(SliderTest, PressNearTheKnobGrabsItElsewhereJumpsItUnderThePointer) {
    const struct {
        const char* what;
        Vector2 press;
        double value;  // after the press, from value 0.5 (knob on column 199)
    } cases[] = {
        {"on the knob", {199, 55}, 0.5},
        {"6 px right of the knob", {205, 50}, 0.5},
        {"exactly 10 px left", {189, 50}, 0.5},
        {"11 px right", {210, 50}, 60.0 / 99},
        {"fractional point, column truncated", {230.8, 50}, 80.0 / 99},
        {"above the knob's reach, top of the box", {180, 80}, 30.0 / 99},
        {"beyond the left end", {141, 45}, 0},
        {"beyond the right end", {258, 45}, 1},
    };
    // Up to 10 columns from the knob, the limit included, a press keeps the value: 189 is 10 from
    // 199. At 210 the distance is 11, so the knob jumps there and the value becomes (210 - 150) /
    // 99. Columns beyond an end, such as 141, give a value outside the range that is held at the
    // bound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slider.setValue(0.5);
        face().press(c.press);
        EXPECT_TRUE(slider.pressed);
        EXPECT_DOUBLE_EQ(slider.value, c.value);
        face().release(c.press);
        EXPECT_FALSE(slider.pressed);
    }
}

TEST_F(SliderTest, DragMovesTheKnobByThePointersWholePixelMotion) {
    slider.setValue(0.5);  // column 199
    face().press({205, 50});
    const struct {
        double pointerX;
        int column;
    } steps[] = {{215, 209}, {215.9, 209}, {217.2, 210}, {200, 193}, {200, 193}};
    // Each drag adds the truncated difference from the previous point, not from the press. 215.9
    // to 217.2 is 1.3, so the knob moves one column to 210, though the pointer has passed from
    // column 215 to 217. Then 217.2 to 200 is -17.2, which moves it 17 columns back to 193.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pointerX);
        face().drag({s.pointerX, 60});
        EXPECT_EQ(slider.knobX(slider.value), s.column);
    }
    // After a jump the drag is relative to where the press put the knob.
    slider.setValue(0);
    // Column 199 is no longer involved: the press puts the knob on 230, and 3 pixels more make
    // 233, so the value is (233 - 150) / 99.
    face().press({230, 50});
    face().drag({233, 50});
    EXPECT_DOUBLE_EQ(slider.value, 83.0 / 99);
}

TEST_F(SliderTest, DraggingPastAnEndPinsTheValueAndMovingBackMovesAtOnce) {
    const struct {
        const char* what;
        double beyond, back;
        double pinned;
        int columnAfterBack;
    } cases[] = {
        {"right end", 500, 495, 1, 244},
        {"left end", -100, -95, 0, 155},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slider.setValue(0.5);
        face().press({199, 50});
        // The overshoot is not remembered. At 500 the knob is pinned on column 249, and moving
        // back to 495 takes it 5 columns left to 244 at once.
        face().drag({c.beyond, 50});
        EXPECT_EQ(slider.value, c.pinned);
        face().drag({c.back, 50});
        EXPECT_EQ(slider.knobX(slider.value), c.columnAfterBack) << "the knob no longer sits under the pointer";
        face().release({c.back, 50});
    }
}

TEST_F(SliderTest, DragWithoutHorizontalMotionSnapsValueToItsKnobColumn) {
    slider.setValue(0.5037);  // column trunc(150 + 99 * 0.5037) = 199
    face().press({199, 50});
    // The press alone keeps 0.5037, as it grabs the knob. A drag reads the value off the knob's
    // column even when that column has not changed, so it becomes 49/99.
    face().drag({199, 70});
    EXPECT_DOUBLE_EQ(slider.value, 49.0 / 99);
    face().drag({199.7, 40});
    EXPECT_DOUBLE_EQ(slider.value, 49.0 / 99);
}

TEST_F(SliderTest, SlowDragVisitsEveryColumn) {
    slider.setValue(0);
    face().press({150, 50});
    // Steps of one pixel show whether the mapping agrees with itself: if a column came back one
    // too low, the next step right would land on it again and the knob would stick.
    for (int px = 151; px <= 249; ++px) {
        face().drag({static_cast<double>(px), 50});
        ASSERT_EQ(slider.knobX(slider.value), px);
    }
    for (int px = 248; px >= 150; --px) {
        face().drag({static_cast<double>(px), 50});
        ASSERT_EQ(slider.knobX(slider.value), px);
    }
    // After the way back the lower bound must be reached exactly, with no rounding error gathered
    // over the 198 steps.
    EXPECT_EQ(slider.value, 0);
}

TEST_F(SliderTest, HoverAndPressStates) {
    face().enter();
    EXPECT_TRUE(slider.hovered);
    slider.setValue(0.25);
    face().press({300, 50});  // outside the box: the routing never does this, but it must not harm
    // Move and fling must not touch the value, and the release only ends the press, so the 1 set
    // by the press is still there at the end.
    face().move({210, 50});
    face().fling({210, 50}, {1000, 0});
    face().release({210, 50});
    EXPECT_FALSE(slider.pressed);
    face().leave();
    EXPECT_FALSE(slider.hovered);
    EXPECT_EQ(slider.value, 1) << "the press jumped the knob to the far column, pinned at the end";
}

}  // namespace
