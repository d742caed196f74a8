/*
 * Exercises the overlay as a whole: which widgets it starts with, how layout turns an anchor and
 * an offset into a position, which control a point hits, and what drawing leaves behind. Positions
 * and hits are checked only after layout has been given a screen size, since that call computes
 * the positions. Square plays the part of an added control, so that its hits and draws can be told
 * apart from those of the built-in widgets. The draw test reads and sets GL state, so it needs a
 * current context.
 */
#include "overlay/Overlay.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "overlay/BackgroundColorEditor.h"
#include "overlay/Logo.h"
#include "overlay/SceneArrow.h"
#include "overlay/SceneMenu.h"

namespace {

// A square control of radius 15 that counts how often it is drawn.
class Square : public Widget, public Interactive {
public:
    // Both edges count as inside: a square centred on (40, 20) takes (40, 34), 14 above its
    // centre.
    bool contains(const Vector2& p) const override {
        return std::abs(p.x - position.x) <= 15 && std::abs(p.y - position.y) <= 15;
    }
    // Does not consult hidden, so a hidden square can still be returned by the overlay's hit test.
    Interactive* interactiveAt(const Vector2& p) override { return contains(p) ? this : nullptr; }
    void draw() override { ++draws; }
    int draws = 0;
};

// Right adds the width to x and top adds the height to y: offset (10, -20) on 800 x 600 gives 810
// and 580 for TopRight. Values that name no corner, 7 and -1, place like BottomLeft.
TEST(Anchor, PlacesFromEachCorner) {
    struct Case {
        int anchor;
        Vector2 expected;
    } cases[] = {{TopLeft, {10, 580}}, {BottomLeft, {10, -20}}, {TopRight, {810, 580}},
                 {BottomRight, {810, -20}}, {7, {10, -20}}, {-1, {10, -20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        const Vector2 p = anchoredPosition(c.anchor, {10, -20}, 800, 600);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(Overlay, StartsWithTheBuiltInWidgetsInOrderAndPlace) {
    Overlay overlay;
    overlay.layout(800, 600);
    const auto& w = overlay.widgets();
    ASSERT_EQ(w.size(), 5u);
    auto* previous = dynamic_cast<SceneArrow*>(w[0]);
    auto* next = dynamic_cast<SceneArrow*>(w[1]);
    ASSERT_TRUE(previous && next);
    EXPECT_EQ(previous->direction, SceneArrow::Previous);
    EXPECT_EQ(next->direction, SceneArrow::Next);
    EXPECT_TRUE(dynamic_cast<SceneMenu*>(w[2]));
    EXPECT_TRUE(dynamic_cast<Logo*>(w[3]));
    EXPECT_EQ(w[4], overlay.colorEditor());
    EXPECT_TRUE(overlay.colorEditor()->hidden);
    EXPECT_EQ(overlay.colorEditor()->channels, backgroundColor);
    // The logo's x is 800 - 60 and the editor's y is 600 - 80; the arrows and the menu keep their
    // offsets as positions.
    const double expected[5][2] = {{40, 20}, {60, 20}, {20, 20}, {740, 30}, {80, 520}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i]->position.x, expected[i][0]);
        EXPECT_EQ(w[i]->position.y, expected[i][1]);
    }
}

TEST(Overlay, ResizeMovesOnlyWidgetsAnchoredTopOrRight) {
    Overlay overlay;
    overlay.layout(800, 600);
    // The second layout must start again from the offsets, not from the first positions: the
    // logo's x becomes 1000 - 60 and the editor's y 700 - 80.
    overlay.layout(1000, 700);
    EXPECT_EQ(overlay.widgets()[0]->position.x, 40);  // bottom-left arrow stays
    EXPECT_EQ(overlay.widgets()[3]->position.x, 940);
    EXPECT_EQ(overlay.colorEditor()->position.y, 620);
}

TEST(Overlay, BuiltInsWinOverlapsAndHiddenWidgetsStillTakeThePointer) {
    Overlay overlay;
    auto* mine = new Square;
    overlay.add(mine);
    mine->anchor = BottomLeft;
    mine->offset = {40, 20};  // right on the previous-scene arrow
    auto* elsewhere = new Square;
    overlay.add(elsewhere);
    // The anchor stays at its default, so the hits at (400, 300) hold only while that default
    // takes the offset as the position.
    elsewhere->offset = {400, 300};
    overlay.layout(800, 600);
    // The cast crosses from the widget to its Interactive base, the type hitTest returns.
    EXPECT_EQ(overlay.hitTest({40, 20}), dynamic_cast<Interactive*>(overlay.widgets()[0]));
    EXPECT_EQ(overlay.hitTest({40, 34}), mine);  // outside the arrows and the menu, inside the square
    EXPECT_EQ(overlay.hitTest({400, 300}), elsewhere);
    elsewhere->hidden = true;
    EXPECT_EQ(overlay.hitTest({400, 300}), elsewhere);
    EXPECT_EQ(overlay.hitTest({80, 520}), dynamic_cast<Interactive*>(overlay.colorEditor()));
    EXPECT_EQ(overlay.hitTest({600, 200}), nullptr);
}

TEST(Overlay, DrawSkipsHiddenWidgetsAndRestoresLightingAndDepth) {
    Overlay overlay;
    auto* shown = new Square;
    auto* hidden = new Square;
    overlay.add(shown);
    overlay.add(hidden);
    hidden->hidden = true;
    overlay.layout(800, 600);
    // Both states are off beforehand, so finding them on afterwards shows that draw enables them
    // itself, whatever it found.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    overlay.draw();
    EXPECT_EQ(shown->draws, 1);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
