/*
 * Checks the placement of the language targets and the lookup from a point to a target's index.
 * The functions are static and take the size of the space, and optionally a scale, with each call;
 * nothing is kept between calls. Panel, centres and lookup therefore agree only when they are
 * given the same size and scale.
 */
#include "overlay/LanguageRow.h"

#include <gtest/gtest.h>

#include "texts/VisitorTexts.h"

namespace {

// The spaces of the kiosk's aspects, from portrait 9:16 to 32:9, and the viewer's window.
const struct {
    // Portrait spaces keep a width of 800 and wide ones a height of 600: 9:16 gives 800 * 16 / 9 =
    // 1422.2 high, and 32:9 gives 600 * 32 / 9 = 2133.3 wide.
    double width, height;
} spaces[] = {{800, 600}, {800, 1422.2}, {800, 1000}, {1066.7, 600}, {1422.2, 600}, {2133.3, 600}};

TEST(LanguageRow, FiveTargetsAsLargeAsTheArrowsInTheTopRightCorner) {
    EXPECT_EQ(LanguageRow::targetRadius, 10) << "a scene arrow's circle";
    EXPECT_GT(LanguageRow::spacing, 2 * LanguageRow::targetRadius) << "targets apart";
    for (const auto& s : spaces) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const LanguageRow::Box b = LanguageRow::panel(s.width, s.height);
        EXPECT_DOUBLE_EQ(b.right, s.width - 10);
        EXPECT_DOUBLE_EQ(b.top, s.height - 10);
        for (int k = 0; k < languageCount; ++k) {
            const Vector2 c = LanguageRow::centre(k, s.width, s.height);
            // The whole circle has to fit in the panel, not just its centre.
            const double r = LanguageRow::targetRadius;
            EXPECT_GE(c.x - r, b.left) << "inside the panel";
            EXPECT_LE(c.x + r, b.right);
            EXPECT_GE(c.y - r, b.bottom);
            EXPECT_LE(c.y + r, b.top);
            // Equal steps wider than two radii keep the circles apart, so a point can belong to
            // one code at most.
            if (k > 0) {
                EXPECT_DOUBLE_EQ(c.x - LanguageRow::centre(k - 1, s.width, s.height).x, LanguageRow::spacing);
            }
        }
    }
}

TEST(LanguageRow, APointPicksTheCodeWhoseCircleHoldsIt) {
    const double w = 1066.7, h = 600;
    for (int k = 0; k < languageCount; ++k) {
        const Vector2 c = LanguageRow::centre(k, w, h);
        const struct {
            // On the diagonal, 6.9 each way is 9.76 from the centre and inside, while 7.1 each way
            // is 10.04 and outside.
            Vector2 at;
            int code;
        } cases[] = {
            {c, k},
            {c + Vector2(9.9, 0), k},
            {c + Vector2(0, -9.9), k},
            {c + Vector2(6.9, 6.9), k},
            {c + Vector2(10, 0), -1},   // the boundary is out
            {c + Vector2(7.1, 7.1), -1},
            {c + Vector2(13, 0), -1},   // between two targets
            {c + Vector2(0, 12), -1},
        };
        for (const auto& t : cases)
            EXPECT_EQ(LanguageRow::codeAt(t.at, w, h), t.code) << "code " << k << " at " << t.at.x << ", " << t.at.y;
    }
    EXPECT_EQ(LanguageRow::codeAt({20, 20}, w, h), -1) << "the menu's corner";
    EXPECT_EQ(LanguageRow::codeAt({w / 2, h - 20}, w, h), -1) << "the title's place";
}

// A larger row is the row enlarged about the space's top right corner, margins and all, and
// a press is the code's within the enlarged circle.
TEST(LanguageRow, AScaleEnlargesTheWholeRowAboutTheTopRightCorner) {
    const double w = 800, h = 1731;
    for (double scale : {1.0, 1.5, 2.05}) {
        SCOPED_TRACE(scale);
        // The reference is the unscaled row in a space shrunk by the scale, then enlarged again.
        // At 1.5 the space is 533.3 wide, its panel ends at 523.3, and enlarging gives 785, which
        // is 800 less a margin of 15.
        const LanguageRow::Box one = LanguageRow::panel(w / scale, h / scale);
        const LanguageRow::Box b = LanguageRow::panel(w, h, scale);
        EXPECT_DOUBLE_EQ(b.left, one.left * scale);
        EXPECT_DOUBLE_EQ(b.right, one.right * scale);
        EXPECT_DOUBLE_EQ(b.bottom, one.bottom * scale);
        EXPECT_DOUBLE_EQ(b.top, one.top * scale);
        EXPECT_DOUBLE_EQ(b.right, w - LanguageRow::fromRight * scale);
        EXPECT_DOUBLE_EQ(b.top, h - LanguageRow::fromTop * scale);
        for (int k = 0; k < languageCount; ++k) {
            const Vector2 c = LanguageRow::centre(k, w, h, scale);
            const Vector2 c1 = LanguageRow::centre(k, w / scale, h / scale);
            EXPECT_NEAR(c.x, c1.x * scale, 1e-9);
            EXPECT_NEAR(c.y, c1.y * scale, 1e-9);
            const double r = LanguageRow::targetRadius * scale;
            // Points 1 % inside and outside the enlarged radius show that the hit circle grows
            // with the row.
            EXPECT_EQ(LanguageRow::codeAt(c + Vector2(0.99 * r, 0), w, h, scale), k);
            EXPECT_EQ(LanguageRow::codeAt(c + Vector2(0, -0.99 * r), w, h, scale), k);
            EXPECT_EQ(LanguageRow::codeAt(c + Vector2(1.01 * r, 0), w, h, scale), -1);
            // A lookup must use the scale the row is laid out with: the same point finds nothing
            // in the row of scale 1. The limit of 1.05 only separates scale 1 itself from the two
            // larger ones.
            EXPECT_EQ(LanguageRow::codeAt(c + Vector2(0.99 * r, 0), w, h, 1), scale > 1.05 ? -1 : k)
                << "the row of scale 1 lies elsewhere";
        }
    }
}

}  // namespace
