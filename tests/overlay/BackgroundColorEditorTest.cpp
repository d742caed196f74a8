/*
 * Exercises the three-row colour editor's geometry and pointer handling without drawing anything.
 * The fixture hands the editor a local array, so a test reads an edit straight from `channels`;
 * the last test goes through the overlay to the global `backgroundColor` instead. Pointer calls
 * follow the order press, drag, release: the press fixes the active row and the grab offset, and
 * each later drag derives its value from those two.
 */
#include "overlay/BackgroundColorEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "overlay/Overlay.h"

namespace {

// Placed where the overlay puts it in an 800 x 600 window: bars from L = 30 to R = 129,
// rows at y = 520 (red), 535 (green), 550 (blue).
class ColorEditorTest : public ::testing::Test {
protected:
    // The editor writes through to `channels`, so that array is declared before `editor`: it then
    // holds its values before the editor is built and outlives it.
    ColorEditorTest() : editor(channels) { editor.position = {80, 520}; }
    // Gives the editor as the base type, so that a hit test's result can be compared with this
    // address or with null.
    Interactive& face() { return editor; }
    int channels[3] = {9, 48, 75};
    BackgroundColorEditor editor;
};

TEST_F(ColorEditorTest, MarkerColumnsAndColumnValues) {
    EXPECT_EQ(editor.left(), 30);
    EXPECT_EQ(editor.right(), 129);
    // k(c) = trunc(30 + 99 c / 255); value(p) = trunc((p - 30) 255 / 99).
    const struct {
        // For example 48 gives 30 + 18.6, cut to column 48, and 75 gives 30 + 29.1, cut to 59.
        int value, column;
    } markers[] = {{0, 30}, {255, 129}, {9, 33}, {48, 48}, {75, 59}, {128, 79}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.value);
        EXPECT_EQ(editor.markerX(m.value), m.column);
    }
    const struct {
        // Columns off the bar are not limited here: 29 gives -2.57, cut towards zero to -2, and
        // 140 gives 283. Keeping the channel within 0 to 255 is left to the drag. The two mappings
        // are also not exact inverses: value 48 sits on column 48, which reads back as 46.
        int column, value;
    } columns[] = {{30, 0}, {129, 255}, {48, 46}, {80, 128}, {29, -2}, {140, 283}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(editor.valueAtColumn(c.column), c.value);
    }
}

TEST_F(ColorEditorTest, HitBoxAndRows) {
    const struct {
        Vector2 point;
        bool inside;
        // The row depends on y alone and is found even where the hit box is missed: y = 509.9 is
        // still row 0 and 560.1 still row 2, while 470 is too far off and gives -1. A shared edge
        // belongs to the later row, so 535 is row 1.
        int row;
    } cases[] = {
        {{80, 510}, true, 0},   {{20, 519.9}, true, 0}, {{139, 534.9}, true, 0}, {{80, 535}, true, 1},
        {{80, 549.9}, true, 1}, {{80, 550}, true, 2},   {{80, 560}, true, 2},    {{19.9, 530}, false, 0},
        {{139.1, 530}, false, 0}, {{80, 509.9}, false, 0}, {{80, 560.1}, false, 2}, {{80, 470}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(editor.interactiveAt(c.point), c.inside ? &face() : nullptr);
        EXPECT_EQ(editor.rowAt(c.point), c.row);
    }
}

TEST_F(ColorEditorTest, DragKeepsThePressDistanceAndPinsAtTheEnds) {
    face().press({70.6, 537});  // green row; marker of 48 at column 48, offset trunc(-22.6) = -22
    EXPECT_TRUE(editor.pressed);
    EXPECT_EQ(editor.activeRow, 1);
    EXPECT_EQ(editor.grabOffset, -22);
    EXPECT_EQ(channels[1], 48) << "a press away from the marker does not jump the value";
    // The steps share one press and run in order. Each column is trunc(x - 22), so x = 75.5 gives
    // 53 and the value trunc(23 * 255 / 99) = 59. Being pinned leaves the offset alone, which is
    // why x = 60 gives 20 directly after an overshoot.
    const struct {
        Vector2 point;
        int green;
    } steps[] = {
        {{75.5, 537}, 59},   // column trunc(53.5) = 53
        {{75.5, 522}, 59},   // over the red bar: still editing green
        {{100, 555}, 123},   // column 78
        {{500, 537}, 255},   // far right: pinned
        {{160, 537}, 255},   // column 138, past R: still 255
        {{60, 537}, 20},     // back inside at once: column 38
        {{-300, 537}, 0},    // far left: pinned
        {{51, 537}, 0},      // column 29, just left of L
        {{52, 537}, 0},      // column 30
        {{53, 537}, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "drag to (" << s.point.x << ", " << s.point.y << ")");
        face().drag(s.point);
        EXPECT_EQ(channels[1], s.green);
        EXPECT_EQ(channels[0], 9);
        EXPECT_EQ(channels[2], 75);
    }
    face().release({53, 537});
    EXPECT_FALSE(editor.pressed);
    // 123 also shows that the grab offset outlives the release: 100 - 22 is column 78 again.
    face().drag({100, 537});
    EXPECT_EQ(channels[1], 123) << "the row stays active after the release; the router sends no drag then";
}

TEST_F(ColorEditorTest, DragWithoutMotionLandsOnTheMarkerColumnsValue) {
    // Both conversions cut off fractions: 75 lies at 59.1, so the press offset is 0, and column 59
    // reads back as trunc(29 * 255 / 99) = 74. A motionless drag can therefore lower a channel by
    // one, where a press alone changes nothing.
    face().press({59, 550});  // blue 75 sits on column 59
    face().drag({59, 550});
    EXPECT_EQ(channels[2], 74);
}

TEST_F(ColorEditorTest, DigitsTurnBlackFromAnAverageOf128) {
    const struct {
        int r, g, b;
        // The limit is a sum of 384: 127 + 128 + 128 = 383 stays white, 129 + 127 + 128 = 384
        // turns black. The channels count equally, so pure blue averages 85.
        bool black;
    } cases[] = {{9, 48, 75, false}, {128, 128, 128, true}, {127, 128, 128, false}, {129, 127, 128, true},
                 {255, 255, 0, true}, {0, 0, 255, false},   {255, 255, 255, true},  {0, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        channels[0] = c.r;
        channels[1] = c.g;
        channels[2] = c.b;
        EXPECT_EQ(editor.blackText(), c.black);
    }
}

TEST_F(ColorEditorTest, HoverAndActiveRowFollowMoves) {
    // A move alone sets the hover and the row, with no enter before it.
    face().move({80, 552});
    EXPECT_TRUE(editor.hovered);
    EXPECT_EQ(editor.activeRow, 2);
    face().move({80, 521});
    EXPECT_EQ(editor.activeRow, 0);
    face().enter();
    face().leave();
    EXPECT_FALSE(editor.hovered);
    face().fling({80, 521}, {300, 0});
    EXPECT_EQ(channels[0], 9);
}

TEST(ColorEditorInOverlay, EditsTheSharedColourWhileHidden) {
    // `backgroundColor` is global, so its values are kept for the copy back at the end.
    const int saved[3] = {backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    backgroundColor[0] = 9;
    backgroundColor[1] = 48;
    backgroundColor[2] = 75;
    Overlay overlay;
    overlay.layout(800, 600);
    BackgroundColorEditor* editor = overlay.colorEditor();
    ASSERT_TRUE(editor->hidden);
    // Compares addresses, not values: the overlay's editor works directly on the global array.
    EXPECT_EQ(editor->channels, backgroundColor);
    Interactive* target = overlay.hitTest({33, 521});  // on the red marker
    ASSERT_EQ(target, static_cast<Interactive*>(editor));
    target->press({33, 521});
    // The press at 33 hits the marker of 9 exactly, so the offset is 0 and column 126 gives
    // trunc(96 * 255 / 99) = 247.
    target->drag({126, 521});
    target->release({126, 521});
    EXPECT_EQ(backgroundColor[0], 247);
    EXPECT_EQ(backgroundColor[1], 48);
    std::copy(saved, saved + 3, backgroundColor);
}

}  // namespace
