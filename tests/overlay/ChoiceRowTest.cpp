/*
 * Checks how a row of choices maps points to items, and which pointer calls change the selection
 * or the hover. No test draws, so no OpenGL context is needed. The hit test does double duty:
 * besides telling whether a point is inside, it records the hovered item, which a leave then
 * clears. A press sets the selection by itself.
 */
#include "overlay/ChoiceRow.h"

#include <gtest/gtest.h>

namespace {

class PlainRow : public ChoiceRow {
public:
    PlainRow() : ChoiceRow(3, 30) {}
    void drawItem(int /*i*/) override {}
};

// Three items 30 px apart centred on x = 400: centres 370, 400, 430, cells from 355 to 445,
// hit box |x - 400| < 49.5 (5 % of the 90 px row beyond each outer cell), |y - 100| < 20.
class ChoiceRowTest : public ::testing::Test {
protected:
    ChoiceRowTest() { row.position = {400, 100}; }
    Interactive& face() { return row; }
    PlainRow row;
};

TEST_F(ChoiceRowTest, ItemCentres) {
    // The centre of item i is 400 + 30 (i - 1), so the middle one sits on the row's position.
    EXPECT_EQ(row.itemCentreX(0), 370);
    EXPECT_EQ(row.itemCentreX(1), 400);
    EXPECT_EQ(row.itemCentreX(2), 430);
}

TEST_F(ChoiceRowTest, PointsMapToItemsAndTheMarginsToTheOuterItems) {
    const struct {
        Vector2 point;
        bool inside;
        int item;  // hovered item after interactiveAt, -1 outside
    } cases[] = {
        {{350.4, 100}, false, -1}, {{350.6, 100}, true, 0}, {{354.9, 110}, true, 0}, {{355, 100}, true, 0},
        {{384.9, 100}, true, 0},   {{385, 100}, true, 1},   {{414.9, 90}, true, 1},  {{415, 100}, true, 2},
        {{444.9, 100}, true, 2},   {{449.4, 100}, true, 2}, {{449.6, 100}, false, -1}, {{400, 119.9}, true, 1},
        {{400, 120}, false, -1},   {{400, 80}, false, -1},  {{400, 80.1}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        // 7 is no item of this row, so a miss has to overwrite it with -1 rather than leave the
        // old hover standing.
        row.hoveredItem = 7;
        EXPECT_EQ(row.interactiveAt(c.point), c.inside ? &face() : nullptr);
        EXPECT_EQ(row.hoveredItem, c.item);
        if (c.inside) {
            EXPECT_EQ(row.itemAt(c.point), c.item);
        }
    }
}

TEST_F(ChoiceRowTest, PressSelectsAtOnceAndNothingElseChangesTheChoice) {
    const struct {
        Vector2 press;
        // The last press, at 460, is outside the hit box and still selects item 2: a press does
        // not repeat the hit test, and points past the end go to the outer item.
        int selected;
    } cases[] = {{{352, 100}, 0}, {{431, 95}, 2}, {{400, 100}, 1}, {{448, 118}, 2}, {{460, 100}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at (" << c.press.x << ", " << c.press.y << ")");
        face().press(c.press);
        EXPECT_EQ(row.selected, c.selected);
        // 360 lies over item 0, so a row that followed the pointer after the press would lose its
        // choice of 1 or 2 here.
        face().drag({360, 100});
        face().release({360, 100});
        face().fling({360, 100}, {900, 0});
        EXPECT_EQ(row.selected, c.selected);
    }
}

TEST_F(ChoiceRowTest, LeaveClearsTheHover) {
    row.interactiveAt({431, 100});
    face().enter();
    face().move({400, 100});
    EXPECT_EQ(row.hoveredItem, 2) << "move does not re-evaluate the hover; the hit test does";
    face().leave();
    EXPECT_EQ(row.hoveredItem, -1);
}

}  // namespace
