#include "overlay/SceneMenu.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "geom/Clock.h"
#include "overlay/StrokeText.h"
#include "overlay/WidgetTestSupport.h"
#include "scene/SceneManager.h"

namespace {

TitledScene uno("toolkit-menu-uno", "Uno");
TitledScene lungo("toolkit-menu-lungo", "Il nastro di Moebius tagliato in tre");
TitledScene tre("toolkit-menu-tre", "Tre");

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};
const Rgb green = rgb255(0.4, 0.6, 0.2);
const Rgb panel = rgb255(0.8 * 0.8, 0.7 * 0.8, 0.1 * 0.8);  // alpha 0.8 over black

class SceneMenuGlTest : public ::testing::Test {
protected:
    SceneMenuGlTest() { menu.position = {20, 20}; }
    void SetUp() override {
        Clock::freeze(5000);
        playlist({uno.name(), lungo.name(), tre.name()});
    }
    void TearDown() override {
        SceneManager::instance().clearPlaylist();
        Clock::release();
    }
    static void playlist(std::initializer_list<std::string> names) {
        SceneManager& manager = SceneManager::instance();
        manager.clearPlaylist();
        for (const std::string& name : names) manager.addToPlaylist(name);
    }
    void drawMenu() {
        beginOverlayFrame(800, 600);
        menu.draw();
        frame.capture();
    }
    // Opens the menu fully with the pointer at a point (the hit test stores it).
    void openAt(const Vector2& point) {
        drawMenu();
        ASSERT_EQ(menu.interactiveAt({20, 20}), static_cast<Interactive*>(&menu));
        menu.enter();
        Clock::advance(100);
        drawMenu();
        ASSERT_EQ(menu.openness, 1);
        menu.interactiveAt(point);
        drawMenu();
    }
    // Topmost row of pixels in column x differing from black.
    int topOfColumn(int x) const {
        for (int y = 599; y >= 0; --y)
            if (frame.pixel(x, y) != black) return y;
        return -1;
    }

    TestFrame frame;
    SceneMenu menu;
};

TEST_F(SceneMenuGlTest, ClosedItIsAHollowWhiteSquare) {
    drawMenu();
    EXPECT_EQ(menu.openness, 0);
    int box[4];
    ASSERT_TRUE(frame.boundsOfOther(black, 0, box));
    EXPECT_NEAR(box[0], 13, 1);
    EXPECT_NEAR(box[1], 27, 1);
    EXPECT_NEAR(box[2], 13, 1);
    EXPECT_NEAR(box[3], 27, 1);
    EXPECT_EQ(frame.pixel(20, 20), black) << "hollow";
    EXPECT_GT(countInBox(frame, white, 10, 30, 10, 30, 0), 40);
}

TEST_F(SceneMenuGlTest, PanelGrowsUpwardsOverATenthOfASecond) {
    drawMenu();
    menu.enter();
    // Panel top: 26 (n + 2) openness + 5 above the icon, n = 3.
    const struct {
        int advance;
        double top;
    } steps[] = {{25, 20 + 130 * 0.25 + 5}, {25, 20 + 130 * 0.5 + 5}, {50, 20 + 130 + 5}, {200, 20 + 130 + 5}};
    for (const auto& s : steps) {
        Clock::advance(s.advance);
        drawMenu();
        SCOPED_TRACE(menu.openness);
        EXPECT_NEAR(topOfColumn(22), s.top, 2);  // left of the titles
    }
}

TEST_F(SceneMenuGlTest, PanelWidthFollowsTheLongestTitle) {
    const double longest = strokeStringWidth(GLUT_STROKE_ROMAN, lungo.title()) * 0.15;
    openAt({20, 20});
    EXPECT_NEAR(menu.panelWidth, longest + 25, 1e-9);
    // The panel's right edge, at the height of the lowest row (no title text there on the right).
    const int edge = static_cast<int>(20 + menu.panelWidth);
    EXPECT_TRUE(nearRgb(frame.pixel(edge - 1, 75), panel)) << "inside";
    EXPECT_EQ(frame.pixel(edge + 1, 75), black) << "outside";
    EXPECT_EQ(menu.interactiveAt({edge - 1.0, 400}), static_cast<Interactive*>(&menu));
    EXPECT_EQ(menu.interactiveAt({edge + 1.0, 75}), nullptr);

    // Short titles only: a narrower panel.
    playlist({uno.name(), tre.name()});
    menu.interactiveAt({20, 20});
    drawMenu();
    const double shortest = std::max(strokeStringWidth(GLUT_STROKE_ROMAN, "Uno"),
                                     strokeStringWidth(GLUT_STROKE_ROMAN, "Tre")) * 0.15;
    EXPECT_NEAR(menu.panelWidth, shortest + 25, 1e-9);
    EXPECT_LT(menu.panelWidth, longest);
    EXPECT_EQ(frame.pixel(static_cast<int>(20 + menu.panelWidth) + 1, 75), black);
}

TEST_F(SceneMenuGlTest, CurrentTitleIsOutlinedInGreenAndTheHoveredRowHighlighted) {
    SceneManager::instance().select(1);
    beginOverlayFrame(800, 600);  // select set up a perspective projection
    openAt({60, 20 + 91});        // row 1 spans 78 ... 104 above the icon
    EXPECT_EQ(menu.hoveredRow, 1);
    const int right = static_cast<int>(20 + menu.panelWidth) + 1;
    const int rowBottom[3] = {124, 98, 72};  // 20 + 104, 20 + 78, 20 + 52
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Inside the row's height, clear of the horizontal lines shared with neighbours.
        const int outline = countInBox(frame, green, 15, right, rowBottom[i] + 2, rowBottom[i] + 24, 1);
        if (i == 1)
            EXPECT_GE(outline, 2 * 23) << "the sides of the current scene's outline";
        else
            EXPECT_EQ(outline, 0);
        // The title in white inside its row.
        EXPECT_GT(countInBox(frame, white, 28, right, rowBottom[i] + 1, rowBottom[i] + 25, 0), 20);
    }
    // The hovered row's highlight blends green at half strength over the panel.
    const Rgb highlight = {(green[0] + panel[0]) / 2, (green[1] + panel[1]) / 2, (green[2] + panel[2]) / 2};
    EXPECT_TRUE(nearRgb(frame.pixel(24, 98 + 13), highlight, 3));
    EXPECT_TRUE(nearRgb(frame.pixel(24, 72 + 13), panel, 2)) << "rows not under the pointer are not highlighted";
}

TEST_F(SceneMenuGlTest, ReleaseOverATitleSelectsAndFolds) {
    SceneManager& manager = SceneManager::instance();
    const struct {
        const char* what;
        Vector2 pointer;
        int index;  // current index after the release
    } cases[] = {
        {"over the last title", {40, 20 + 60}, 2},
        {"over the first title", {200, 20 + 120}, 0},
        {"between two rows", {40, 20 + 78}, 0},
        {"below the list", {40, 20 + 30}, 0},
        {"above the list", {40, 20 + 140}, 0},
        {"over the middle title", {30, 20 + 100}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        beginOverlayFrame(800, 600);
        menu.openness = 0;
        menu.direction = -1;
        openAt(c.pointer);
        menu.press(c.pointer);
        menu.release(c.pointer);
        EXPECT_EQ(manager.currentIndex(), c.index);
        EXPECT_EQ(menu.direction, -1) << "folds in any case";
        Clock::advance(100);
        drawMenu();
        EXPECT_EQ(menu.openness, 0);
    }
}

// The press picks nothing by itself: the title under the release point opens, even after a drag
// from another title, and a release outside the panel selects nothing.
TEST_F(SceneMenuGlTest, DragFromOneTitleToAnotherOpensTheReleasedOverTitle) {
    SceneManager& manager = SceneManager::instance();
    const int edge = 20 + 130;  // rough right edge; the exact one is read after opening
    const struct {
        const char* what;
        Vector2 press;
        Vector2 release;
        int index;  // current index after the release
    } cases[] = {
        {"first title to last", {40, 20 + 120}, {60, 20 + 60}, 2},
        {"last title to first", {40, 20 + 60}, {30, 20 + 125}, 0},
        {"first title to middle, off to the left edge", {40, 20 + 120}, {16, 20 + 90}, 1},
        {"middle title to between two rows", {40, 20 + 90}, {40, 20 + 104}, 0},
        {"middle title to above the panel", {40, 20 + 90}, {40, 20 + 200}, 0},
        {"middle title to right of the panel", {40, 20 + 90}, {edge + 300.0, 20 + 60}, 0},
        {"middle title to left of the panel", {40, 20 + 90}, {14, 20 + 60}, 0},
        {"no drag at all", {40, 20 + 90}, {40, 20 + 90}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager.select(0);
        beginOverlayFrame(800, 600);
        menu.openness = 0;
        menu.direction = -1;
        openAt(c.press);
        const int pressedRow = menu.hoveredRow;
        EXPECT_GE(pressedRow, 0);
        menu.press(c.press);
        // During the drag nothing is hit-tested: the highlight stays on the pressed row.
        menu.drag(c.release);
        drawMenu();
        EXPECT_EQ(menu.hoveredRow, pressedRow);
        menu.release(c.release);
        EXPECT_EQ(manager.currentIndex(), c.index);
        EXPECT_EQ(menu.direction, -1) << "folds in any case";
    }
}

}  // namespace
