/*
 * Clicks the two scene arrows and reads back pixels to check that they step through the playlist,
 * stop at its ends and disappear where there is nowhere to go. The arrows act on the shared
 * SceneManager, so the fixture fills its playlist before each test and empties it afterwards. An
 * arrow that is not drawn still takes the pointer, which is why clicks at the ends are tested as
 * well as the pictures. The last test draws a plain PushButton in its four colour states and needs
 * no playlist.
 */
#include "overlay/SceneArrow.h"

#include <gtest/gtest.h>

#include "overlay/WidgetTestSupport.h"
#include "scene/SceneManager.h"

namespace {

// The playlist refers to these scenes by name, and current() hands back the objects themselves, so
// they have to outlive each test.
TitledScene first("toolkit-arrows-first", "Primo");
TitledScene middle("toolkit-arrows-middle", "Secondo");
TitledScene last("toolkit-arrows-last", "Terzo");

const Rgb black{0, 0, 0};
// The colour of a button neither pressed nor hovered, as in the last row of the PushButtonPicture
// table.
const Rgb idle = rgb255(0.1, 0.8, 0.8);

class SceneArrowTest : public ::testing::Test {
protected:
    SceneArrowTest() {
        previous.position = {40, 20};
        next.position = {60, 20};
    }
    void SetUp() override { playlist({first.name(), middle.name(), last.name()}); }
    void TearDown() override { SceneManager::instance().clearPlaylist(); }

    static void playlist(std::initializer_list<std::string> names) {
        SceneManager& manager = SceneManager::instance();
        // Clearing first lets a test replace the three scenes from SetUp with a list of its own.
        manager.clearPlaylist();
        for (const std::string& name : names) manager.addToPlaylist(name);
    }
    // Plays a whole pointer visit at the arrow's centre. Ending with leave clears the hover, so a
    // later draw shows the idle colour. A failed ASSERT returns from this helper only; the calling
    // test goes on.
    static void click(SceneArrow& arrow) {
        Interactive* face = arrow.interactiveAt(arrow.position);
        ASSERT_NE(face, nullptr) << "the arrow takes the pointer in its circle, drawn or not";
        face->enter();
        face->press(arrow.position);
        face->release(arrow.position);
        face->leave();
    }
    // Draws both arrows and reports which ones left pixels in their squares.
    void drawArrows(bool* previousShown, bool* nextShown) {
        // Each box is 19 x 19 pixels around an arrow's centre, 31 to 49 and 51 to 69 in x, so the
        // two never overlap. An arrow counts as shown when fewer than all 361 pixels of its box
        // are exactly black.
        beginOverlayFrame(800, 600);
        previous.draw();
        next.draw();
        frame.capture();
        *previousShown = countInBox(frame, black, 31, 49, 11, 29, 0) < 19 * 19;
        *nextShown = countInBox(frame, black, 51, 69, 11, 29, 0) < 19 * 19;
    }

    TestFrame frame;
    SceneArrow previous{SceneArrow::Previous};
    SceneArrow next{SceneArrow::Next};
};

TEST_F(SceneArrowTest, ArrowsStepThroughThePlaylistWithoutWrapping) {
    SceneManager& manager = SceneManager::instance();
    // The rows depend on their order: each click starts from the index the row before it left. A
    // click on the hidden arrow at either end must leave the index alone.
    const struct {
        const char* what;
        SceneArrow* arrow;
        int index;  // current index after the click
        bool previousShown, nextShown;
    } steps[] = {
        {"previous at the first scene", &previous, 0, false, true},
        {"next", &next, 1, true, true},
        {"next to the last", &next, 2, true, false},
        {"next at the last scene", &next, 2, true, false},
        {"previous", &previous, 1, true, true},
        {"previous to the first", &previous, 0, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        click(*s.arrow);
        EXPECT_EQ(manager.currentIndex(), s.index);
        bool previousShown = false, nextShown = false;
        drawArrows(&previousShown, &nextShown);
        EXPECT_EQ(previousShown, s.previousShown);
        EXPECT_EQ(nextShown, s.nextShown);
    }
}

TEST_F(SceneArrowTest, WithOneSceneBothArrowsAreInvisibleAndInert) {
    playlist({middle.name()});
    // Both flags start true, so a false result can only come from the drawing.
    bool previousShown = true, nextShown = true;
    drawArrows(&previousShown, &nextShown);
    EXPECT_FALSE(previousShown);
    EXPECT_FALSE(nextShown);
    click(previous);
    click(next);
    EXPECT_EQ(SceneManager::instance().currentIndex(), 0);
    EXPECT_EQ(SceneManager::instance().current(), &middle);
}

TEST_F(SceneArrowTest, TrianglesPointLeftAndRight) {
    // The middle scene has neighbours on both sides, so both arrows are drawn. Selecting comes
    // before the frame begins because it can change the projection the overlay draws with.
    SceneManager::instance().select(1);
    beginOverlayFrame(800, 600);
    previous.draw();
    next.draw();
    frame.capture();
    // Previous: (47, 13), (47, 27), (33, 20). Next: (53, 13), (53, 27), (67, 20).
    const struct {
        int x, y;
        bool filled;
    } pixels[] = {{45, 25, true}, {45, 14, true}, {35, 20, true}, {35, 25, false}, {35, 15, false}, {48, 20, false},
                  {55, 25, true}, {55, 14, true}, {65, 20, true}, {65, 25, false}, {65, 15, false}, {52, 20, false}};
    // The samples sit near the slanted edges. At x = 35 the left triangle reaches only about 1
    // pixel above and below y = 20, so (35, 20) is filled and (35, 25) is not; at x = 45 it
    // reaches about 6, which takes in y = 14 and y = 25.
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_TRUE(nearRgb(frame.pixel(p.x, p.y), p.filled ? idle : black, 1));
    }
}

TEST(PushButtonPicture, SquareInTheStateColour) {
    TestFrame frame;
    PushButton button;
    button.position = {100, 100};
    const struct {
        bool pressed, hovered;
        Rgb colour;
    } cases[] = {{true, true, rgb255(1.0, 0.5, 0.5)},
                 {true, false, rgb255(0.8, 0.1, 0.1)},
                 {false, true, rgb255(0.5, 1.0, 1.0)},
                 {false, false, rgb255(0.1, 0.8, 0.8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " hovered " << c.hovered);
        button.pressed = c.pressed;
        button.hovered = c.hovered;
        beginOverlayFrame(800, 600);
        button.draw();
        frame.capture();
        // 14 x 14 pixels from (93, 93) to (106, 106), nothing else.
        EXPECT_EQ(countInBox(frame, c.colour, 93, 106, 93, 106, 1), 14 * 14);
        // The exact count of black pixels, 480000 - 196 = 479804, also catches stray pixels
        // outside the square.
        EXPECT_EQ(frame.countNear({0, 0, 0}, 0), 800 * 600 - 14 * 14);
    }
}

}  // namespace
