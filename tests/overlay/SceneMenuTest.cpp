/*
 * Tests the scene menu's timing and geometry without drawing it. Enter and leave only set the
 * direction; animate(now) then moves openness between 0 and 1 by the time since its previous call,
 * 100 ms for the full way. Row heights scale with openness, and rowSpan, rowAt and rowUnder turn
 * them into spans and back into row numbers. Since no draw runs here, tests that depend on the
 * panel's width set panelWidth by hand.
 */
#include "overlay/SceneMenu.h"

#include <gtest/gtest.h>

namespace {

class SceneMenuTest : public ::testing::Test {
protected:
    SceneMenuTest() { menu.position = {20, 20}; }
    Interactive& face() { return menu; }
    SceneMenu menu;
};

TEST_F(SceneMenuTest, UnfoldsInATenthOfASecondAndFoldsAsFast) {
    // The first call gives the animation its starting time; the 50 ms of the first step count from
    // here.
    menu.animate(1000);
    EXPECT_EQ(menu.openness, 0) << "closed and not asked to open";
    face().enter();
    const struct {
        int advance;
        double openness;
    } steps[] = {{50, 0.5}, {40, 0.9}, {10, 1}, {500, 1}};
    int now = 1000;
    for (const auto& s : steps) {
        now += s.advance;
        SCOPED_TRACE(now);
        menu.animate(now);
        EXPECT_NEAR(menu.openness, s.openness, 1e-12);
    }
    EXPECT_EQ(menu.openness, 1);

    face().leave();
    // Each call moves by its own interval in the current direction: 1 - 0.30 = 0.7, then 0.7 +
    // 0.20 = 0.9, and at last 0.9 - 0.95, which is held at 0.
    menu.animate(now += 30);
    EXPECT_NEAR(menu.openness, 0.7, 1e-12);
    face().enter();  // turning back midway reverses from where it stands
    menu.animate(now += 20);
    EXPECT_NEAR(menu.openness, 0.9, 1e-12);
    face().leave();
    menu.animate(now += 95);
    EXPECT_EQ(menu.openness, 0);
}

TEST_F(SceneMenuTest, TenMillisecondFramesOpenItInAHundredMilliseconds) {
    menu.animate(0);
    face().enter();
    int frames = 0;
    for (int now = 10; menu.openness < 1; now += 10) {
        menu.animate(now);
        ++frames;
        // Ten additions of 0.1 in doubles can end just below 1, so an eleventh frame is allowed.
        // The ASSERT also ends the loop should the menu never open.
        ASSERT_LE(frames, 11);
    }
    EXPECT_GE(frames, 10);
}

TEST_F(SceneMenuTest, PendingUnfoldingCompletesAtOnceAfterTimeAway) {
    menu.animate(1000);
    face().enter();
    menu.animate(1020);
    EXPECT_NEAR(menu.openness, 0.2, 1e-12);
    // The 7980 ms since the last call would open it many times over, so openness has to stop at
    // exactly 1.
    menu.animate(9000);  // its scene was not shown meanwhile
    EXPECT_EQ(menu.openness, 1);
    face().leave();
    menu.animate(20000);
    EXPECT_EQ(menu.openness, 0);
}

TEST(SceneMenuRows, RowsStackUpwardsFromFiftyTwoPixels) {
    const struct {
        int i, n;
        double openness;
        int bottom, top;
    } cases[] = {
        {0, 3, 1, 104, 130}, {1, 3, 1, 78, 104}, {2, 3, 1, 52, 78},  {0, 1, 1, 52, 78},
        {0, 3, 0.5, 52, 65}, {2, 3, 0.5, 26, 39}, {1, 3, 0.3, 23, 30},  // 23.4 and 7.8 + 23 truncated
    };
    // Row 0 is the highest. Fully open, its bottom is 26 * (n + 1 - i), so 26 * 4 = 104 for n = 3.
    // The top adds one scaled row height to the bottom already truncated: at 0.3, row 1 gets 23
    // and then 30, where scaling 104 directly would give 31.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.i << " of " << c.n << " at " << c.openness);
        const SceneMenu::RowSpan span = SceneMenu::rowSpan(c.i, c.n, c.openness);
        EXPECT_EQ(span.bottom, c.bottom);
        EXPECT_EQ(span.top, c.top);
    }
}

TEST(SceneMenuRows, HeightPicksTheRowStrictlyInside) {
    const struct {
        double rel;
        double openness;
        int row;
    } cases[] = {
        {129, 1, 0}, {130, 1, -1}, {105, 1, 0}, {104, 1, -1}, {103, 1, 1}, {79, 1, 1},  {78, 1, -1},
        {53, 1, 2},  {52, 1, -1},  {10, 1, -1}, {-30, 1, -1}, {60, 0.5, 0}, {30, 0.5, 2}, {70, 0.5, -1},
    };
    // A height on a shared border belongs to neither row: 104 gives -1, while 105 is row 0 and 103
    // row 1. At half openness row 0 spans 52 to 65, so 60 hits it and 70 is above the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.rel << " at " << c.openness);
        EXPECT_EQ(SceneMenu::rowAt(c.rel, 3, c.openness), c.row);
    }
    EXPECT_EQ(SceneMenu::rowAt(60, 0, 1), -1);
}

TEST_F(SceneMenuTest, TakesThePointerOnTheIconWhenClosedAndLeftOfThePanelWhenOpen) {
    menu.panelWidth = 120;  // as the last draw of the open panel left it
    const struct {
        double openness;
        Vector2 point;
        bool taken;
    } cases[] = {
        {0, {20, 20}, true},     {0, {29.9, 20}, true},  {0, {30, 20}, false},  {0, {20, 100}, false},
        {0.4, {20, 100}, true},  {1, {139.9, 500}, true}, {1, {140, 20}, false}, {1, {-50, 5}, true},
        {0.01, {139, 3}, true},
    };
    // Closed, only the circle of radius 10 around the icon counts. Once openness is above 0, as
    // little as 0.01, all points left of 20 + 120 = 140 are taken at whatever height, even left of
    // the icon.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "openness " << c.openness << " at (" << c.point.x << ", " << c.point.y
                                        << ")");
        menu.openness = c.openness;
        EXPECT_EQ(menu.interactiveAt(c.point), c.taken ? &face() : nullptr);
        EXPECT_EQ(menu.pointer.x, c.point.x) << "the point is stored whatever the answer";
        EXPECT_EQ(menu.pointer.y, c.point.y);
    }
}

TEST_F(SceneMenuTest, ReleaseAwayFromTheRowsOnlyFolds) {
    face().enter();
    EXPECT_EQ(menu.direction, 1);
    menu.hoveredRow = -1;
    face().press({20, 20});
    face().drag({20, 40});
    // No animate call has run since enter, so openness is still 0 and there is no row to select;
    // the release must turn the direction back all the same.
    face().release({20, 40});
    EXPECT_EQ(menu.direction, -1);
}

TEST_F(SceneMenuTest, RowUnderAPointLiesInsideTheDrawnPanel) {
    menu.panelWidth = 120;  // the panel spans x from position - 5 to position + 120
    const struct {
        double openness;
        Vector2 point;
        int row;
    } cases[] = {
        {1, {40, 20 + 120}, 0},   {1, {40, 20 + 90}, 1},    {1, {40, 20 + 60}, 2},  {1, {15, 20 + 60}, 2},
        {1, {139.9, 20 + 60}, 2}, {1, {140, 20 + 60}, -1},  {1, {14.9, 20 + 60}, -1},
        {1, {40, 20 + 104}, -1},  {1, {40, 20 + 40}, -1},   {1, {40, 20 + 131}, -1},
        {0.5, {40, 20 + 60}, 0},  {0.5, {40, 20 + 90}, -1}, {0, {40, 20 + 60}, -1},
    };
    // This is stricter than interactiveAt: x must be at least 15 and below 140, and the height
    // above the icon strictly inside a row. A closed menu has no rows, so the same point that
    // gives row 2 when open gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "openness " << c.openness << " at (" << c.point.x << ", " << c.point.y
                                        << ")");
        menu.openness = c.openness;
        EXPECT_EQ(menu.rowUnder(c.point, 3), c.row);
    }
}

}  // namespace
