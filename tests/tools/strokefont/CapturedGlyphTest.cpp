/*
 * Takes known line strips apart into segments and checks that glyphFromDrawing joins them again.
 * drawingOf plays the driver, giving segments, vertex and primitive counts and a matrix that
 * carries the advance, and sameStrips compares the result with the strips put in. The segments
 * alone cannot tell a bend from a new strip that starts where the last one ended, so the counts
 * have to settle it. The refusal cases each spoil a drawing in one respect and look for the
 * matching words in the fault.
 */
#include "CapturedGlyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strips = std::vector<std::vector<StrokePoint>>;

// A drawing of line strips as a driver reports them: segments, with or without reset tokens,
// and the statistics of strips really begun.
StrokeDrawing drawingOf(const Strips& strips, bool resetTokens, float advance = 10) {
    StrokeDrawing d;
    for (const std::vector<StrokePoint>& strip : strips) {
        d.vertices += static_cast<long long>(strip.size());
        // A strip of n points has n - 1 segments, so vertices minus primitives is the number of
        // strips: 4 - 2 = 2 for the corner.
        d.primitives += static_cast<long long>(strip.size()) - 1;
        // A reset token belongs to the first segment of a strip only.
        for (std::size_t i = 1; i < strip.size(); ++i)
            d.segments.push_back({strip[i - 1], strip[i], resetTokens && i == 1});
    }
    // Elements 0, 5, 10 and 15 are the diagonal, so this is the identity; in OpenGL's column order
    // element 12 is then the translation along x.
    for (int k = 0; k < 16; ++k) d.modelview[k] = k % 5 == 0 ? 1.0f : 0.0f;
    d.modelview[12] = advance;
    return d;
}

// Compares without a tolerance, since the points are to be carried over and not computed afresh.
bool sameStrips(const Strips& a, const Strips& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t s = 0; s < a.size(); ++s) {
        if (a[s].size() != b[s].size()) return false;
        for (std::size_t p = 0; p < a[s].size(); ++p)
            if (a[s][p].x != b[s][p].x || a[s][p].y != b[s][p].y) return false;
    }
    return true;
}

TEST(CapturedGlyph, StripsComeBackAsDrawn) {
    struct Case {
        const char* name;
        Strips strips;
    } cases[] = {
        {"one strip", {{{0, 0}, {1, 0}, {1, 1}}}},
        {"apart", {{{0, 0}, {1, 0}}, {{2, 2}, {3, 2}, {3, 3}}}},
        {"closed", {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}},
        // The second strip begins where the first ended: found only by the statistics' count.
        {"corner", {{{0, 100}, {0, 0}}, {{0, 0}, {57, 0}}}},
        {"corner after a gap", {{{5, 5}, {6, 6}}, {{0, 100}, {0, 0}}, {{0, 0}, {57, 0}}}},
    };
    for (const Case& c : cases) {
        // Both kinds of driver must give the same strips, so the corner has to be found with and
        // without the tokens.
        for (bool resetTokens : {false, true}) {
            CapturedGlyph glyph;
            std::string fault;
            ASSERT_TRUE(glyphFromDrawing(drawingOf(c.strips, resetTokens), 10, &glyph, &fault))
                << c.name << ": " << fault;
            EXPECT_TRUE(sameStrips(glyph.strips, c.strips)) << c.name << (resetTokens ? " with reset tokens" : "");
            EXPECT_EQ(glyph.advance, 10);
            EXPECT_EQ(glyph.width, 10);
            EXPECT_TRUE(glyph.drawn);
        }
    }
}

TEST(CapturedGlyph, ASpaceOnlyMovesAndAMissingGlyphDoesNothing) {
    CapturedGlyph space;
    std::string fault;
    // The advance keeps its fraction, 104.762, next to the whole width of 105.
    ASSERT_TRUE(glyphFromDrawing(drawingOf({}, false, 104.762f), 105, &space, &fault)) << fault;
    EXPECT_TRUE(space.drawn);
    EXPECT_TRUE(space.strips.empty());
    EXPECT_EQ(space.advance, 104.762f);
    CapturedGlyph missing;
    // With no strips, no advance and no width there is no trace of a glyph, which is what sets
    // this apart from a space.
    ASSERT_TRUE(glyphFromDrawing(drawingOf({}, false, 0), 0, &missing, &fault)) << fault;
    EXPECT_FALSE(missing.drawn);
}

TEST(CapturedGlyph, WhatCannotBeSettledIsRefused) {
    // Accepted as it stands in the test above, so each refusal below that starts from it is due to
    // the one change made.
    const Strips corner = {{{0, 100}, {0, 0}}, {{0, 0}, {57, 0}}};
    struct Case {
        const char* name;
        StrokeDrawing drawing;
        const char* reason;
    };
    std::vector<Case> cases;
    // Three strips over two joints of three segments: which joint begins the extra strip is open.
    StrokeDrawing open = drawingOf({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, false);
    // Five vertices less three segments make two strips, and the second could begin at (1, 0) or
    // at (2, 0).
    open.vertices += 1;
    cases.push_back({"open joints", open, "which is open"});
    // A strip of one point draws nothing that feedback shows.
    StrokeDrawing single = drawingOf(corner, false);
    // Five vertices less two segments make three strips, but two segments can show no more than
    // two.
    single.vertices += 1;
    cases.push_back({"unseen strip", single, "which is open"});
    StrokeDrawing lost = drawingOf(corner, false);
    // Both counts go up together, so the number of strips stays at two and only the number of
    // segments disagrees, three counted against two seen.
    lost.primitives += 1;
    lost.vertices += 1;
    cases.push_back({"segment lost", lost, "the statistics count"});
    StrokeDrawing fewer = drawingOf({{{0, 0}, {1, 0}}, {{5, 5}, {6, 6}}}, false);
    // Three vertices less two segments make one strip, yet the gap from (1, 0) to (5, 5) shows
    // two.
    fewer.vertices -= 1;
    cases.push_back({"fewer strips counted than seen", fewer, "the statistics count"});
    StrokeDrawing points = drawingOf(corner, false);
    points.otherPrimitives = 2;
    cases.push_back({"points", points, "more than lines"});
    StrokeDrawing overflow = drawingOf(corner, false);
    // A negative count has a fault of its own, apart from the positive count in the case before.
    overflow.otherPrimitives = -1;
    cases.push_back({"overflow", overflow, "overflowed"});
    StrokeDrawing deep = drawingOf(corner, false);
    deep.offPlane = true;
    cases.push_back({"off the plane", deep, "off the plane"});
    StrokeDrawing far = drawingOf(corner, false);
    far.outside = true;
    cases.push_back({"outside", far, "outside the box"});
    StrokeDrawing scaled = drawingOf(corner, false);
    // Element 0 is the scale along x, and element 13, changed in the next case, the translation
    // along y.
    scaled.modelview[0] = 2;
    cases.push_back({"scaled", scaled, "more than a translation along x"});
    StrokeDrawing raised = drawingOf(corner, false);
    raised.modelview[13] = 1;
    cases.push_back({"moved up", raised, "more than a translation along x"});
    for (const Case& c : cases) {
        CapturedGlyph glyph;
        std::string fault;
        EXPECT_FALSE(glyphFromDrawing(c.drawing, 10, &glyph, &fault)) << c.name;
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.name << ": " << fault;
    }
}

}  // namespace
