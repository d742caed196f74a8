/*
 * Checks the round push button by sending it pointer events directly, without drawing it. A press
 * marks the button as held, drags trigger nothing, and the release point alone decides whether
 * activate runs. Hover is a separate state that enter sets and leave clears, whatever the press
 * does in between.
 */
#include "overlay/PushButton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Overriding activate turns the button's effect into a number the tests can compare.
class CountingButton : public PushButton {
public:
    void activate() override { ++activations; }
    int activations = 0;
};

class PushButtonTest : public ::testing::Test {
protected:
    PushButtonTest() { button.position = {100, 100}; }
    // Gives the button as its Interactive base, the type interactiveAt returns, so the two
    // pointers compare directly.
    Interactive& face() { return button; }
    CountingButton button;
};

// The distance must be strictly below 10. Compared as squares against 100, (93, 93) is in with 49
// + 49 = 98 and (92.9, 92.9) is out with 2 * 50.41 = 100.82.
TEST_F(PushButtonTest, HitCircleHasRadiusTenWithoutItsBoundary) {
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{100, 100}, true},  {{109.9, 100}, true}, {{110, 100}, false}, {{100, 90}, false},
        {{106, 108}, false},  // 6-8-10: exactly on the circle
        {{106, 107.9}, true}, {{93, 93}, true},    {{92.9, 92.9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(button.contains(c.point), c.inside);
        EXPECT_EQ(button.interactiveAt(c.point), c.inside ? &face() : nullptr);
    }
}

TEST_F(PushButtonTest, ActivatesOnlyWhenReleasedWithinTenPixels) {
    const struct {
        const char* what;
        std::vector<Vector2> drags;
        Vector2 release;
        int activations;
    } cases[] = {
        {"click on the centre", {}, {100, 100}, 1},
        {"release just inside", {}, {109.5, 100}, 1},
        {"release on the circle", {}, {110, 100}, 0},
        {"drag away and release outside", {{130, 100}, {160, 120}}, {160, 120}, 0},
        {"drag away and back before releasing", {{130, 100}, {160, 120}, {104, 96}}, {104, 96}, 1},
        {"drag within the circle", {{103, 103}, {95, 105}}, {95, 105}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One button serves the whole table, so the count has to start afresh for each row.
        button.activations = 0;
        face().press({100, 100});
        EXPECT_TRUE(button.pressed);
        for (const Vector2& p : c.drags) face().drag(p);
        EXPECT_EQ(button.activations, 0) << "nothing happens before the release";
        face().release(c.release);
        EXPECT_FALSE(button.pressed);
        EXPECT_EQ(button.activations, c.activations);
    }
}

TEST_F(PushButtonTest, HoverFollowsEnterAndLeaveAndOutlivesThePress) {
    face().enter();
    EXPECT_TRUE(button.hovered);
    face().press({100, 100});
    face().drag({200, 200});
    face().release({200, 200});
    EXPECT_TRUE(button.hovered) << "no hit test happens while the button is held";
    face().leave();
    EXPECT_FALSE(button.hovered);
    // The pointer has left by now: neither a move over the centre nor a fling may bring back hover
    // or press, or activate the button.
    face().move({100, 100});
    face().fling({100, 100}, {500, 0});
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(button.pressed);
    EXPECT_EQ(button.activations, 0);
}

}  // namespace
