#include "scenes/klein/LabelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double dialFactor = 0.07957747154594767;  // 1 / (4 pi)

struct Patch {
    int first, last, firstColumn, lastColumn;
    double t0, t1, sFirst, sLast;
};

void expectPatch(const LabelPatch& got, const Patch& want) {
    EXPECT_EQ(got.rows.first, want.first);
    EXPECT_EQ(got.rows.last, want.last);
    EXPECT_EQ(got.rows.firstColumn, want.firstColumn);
    EXPECT_EQ(got.rows.lastColumn, want.lastColumn);
    EXPECT_NEAR(got.t0, want.t0, 1e-12);
    EXPECT_NEAR(got.t1, want.t1, 1e-12);
    EXPECT_EQ(got.sFirst, want.sFirst);
    EXPECT_EQ(got.sLast, want.sLast);
}

// Every strip of the grid, over every column, is either label or glass, once.
void expectLabelAndGlassTileTheGrid(const LabelPlacement& l, int rows, int columns) {
    std::vector<int> cover(static_cast<std::size_t>(rows - 1) * (columns - 1), 0);
    auto add = [&](const RowGroup& g) {
        ASSERT_GE(g.first, 0);
        ASSERT_LE(g.last, rows - 1);
        ASSERT_GE(g.firstColumn, 0);
        ASSERT_LE(g.lastColumn, columns - 1);
        for (int j = g.first; j < g.last; ++j)
            for (int i = g.firstColumn; i < g.lastColumn; ++i) ++cover[static_cast<std::size_t>(j) * (columns - 1) + i];
    };
    for (int k = 0; k < l.patchCount; ++k) add(l.patches[k].rows);
    for (int k = 0; k < l.glassCount; ++k) add(l.glass[k]);
    for (std::size_t k = 0; k < cover.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(cover[k], 1);
    }
}

}  // namespace

TEST(LabelPlacement, RowsColumnsAndMirror) {
    struct Case {
        double morph;
        int c, a;
        bool flipped;
        int e, d;
        std::vector<Patch> patches;
    };
    const std::vector<Case> cases = {
        // The dial at rest.
        {0.07, 14, 24, false, 30, 29, {{14, 24, 20, 30, 0, 1, 0, 1}}},
        {0.3, 60, 70, false, 30, 29, {{60, 70, 20, 30, 0, 1, 0, 1}}},
        // Across the seam: 6 strips after it, 3 before, t split at 0.4.
        {0.48, 96, 6, false, 30, 29, {{0, 6, 19, 29, 0.4, 1, 1, 0}, {96, 99, 20, 30, 0, 0.4, 0, 1}}},
        {0.75, 50, 60, true, 29, 30, {{50, 60, 19, 29, 0, 1, 1, 0}}},
        // Truncation toward zero: -0.2 becomes 0, not -1.
        {-0.001, 0, 10, false, 30, 29, {{0, 10, 20, 30, 0, 1, 0, 1}}},
        {-0.01, 98, 8, true, 29, 30, {{0, 8, 20, 30, 0.2, 1, 0, 1}, {98, 99, 19, 29, 0, 0.2, 1, 0}}},
        // The dial turned once, twice and half a turn, as the label scene computes morph.
        {2 * pi * dialFactor + 0.07, 14, 24, true, 29, 30, {{14, 24, 19, 29, 0, 1, 1, 0}}},
        {4 * pi * dialFactor + 0.07, 14, 24, false, 30, 29, {{14, 24, 20, 30, 0, 1, 0, 1}}},
        {pi * dialFactor + 0.07, 64, 74, false, 30, 29, {{64, 74, 20, 30, 0, 1, 0, 1}}},
        // A literal 0.57 is a hair below it: 200 * 0.57 = 113.99999999999999, truncated as an int would be.
        {0.57, 13, 23, true, 29, 30, {{13, 23, 19, 29, 0, 1, 1, 0}}},
        // Ending on the seam: no strips after it.
        {0.45, 90, 0, false, 30, 29, {{90, 99, 20, 30, 0, 1, 0, 1}}},
        // Starting on the last row: only strips after the seam.
        {0.495, 99, 9, false, 30, 29, {{0, 9, 19, 29, 0.1, 1, 1, 0}}},
        // Exactly one row below zero: back through the seam, mirrored.
        {-0.5, 0, 10, true, 29, 30, {{0, 10, 19, 29, 0, 1, 1, 0}}},
        {-1, 0, 10, false, 30, 29, {{0, 10, 20, 30, 0, 1, 0, 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.morph);
        const LabelPlacement l = labelPlacement(k.morph, 100, 50);
        EXPECT_EQ(l.c, k.c);
        EXPECT_EQ(l.a, k.a);
        EXPECT_EQ(l.flipped, k.flipped);
        EXPECT_EQ(l.e, k.e);
        EXPECT_EQ(l.d, k.d);
        ASSERT_EQ(l.patchCount, static_cast<int>(k.patches.size()));
        for (int p = 0; p < l.patchCount; ++p) {
            SCOPED_TRACE(p);
            expectPatch(l.patches[p], k.patches[p]);
        }
        expectLabelAndGlassTileTheGrid(l, 100, 50);
    }
}

TEST(LabelPlacement, GlassGroups) {
    struct Case {
        double morph;
        std::vector<RowGroup> glass;
    };
    const std::vector<Case> cases = {
        {0.07, {{14, 24, 30, 49}, {14, 24, 0, 20}, {0, 14, 0, 49}, {24, 99, 0, 49}}},
        {0.48, {{0, 6, 29, 49}, {0, 6, 0, 19}, {96, 99, 30, 49}, {96, 99, 0, 20}, {6, 96, 0, 49}}},
        {0.75, {{50, 60, 29, 49}, {50, 60, 0, 19}, {0, 50, 0, 49}, {60, 99, 0, 49}}},
        {0.45, {{90, 99, 30, 49}, {90, 99, 0, 20}, {0, 90, 0, 49}}},
        {0.495, {{0, 9, 29, 49}, {0, 9, 0, 19}, {9, 99, 0, 49}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.morph);
        const LabelPlacement l = labelPlacement(k.morph, 100, 50);
        ASSERT_EQ(l.glassCount, static_cast<int>(k.glass.size()));
        for (int g = 0; g < l.glassCount; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(l.glass[g].first, k.glass[g].first);
            EXPECT_EQ(l.glass[g].last, k.glass[g].last);
            EXPECT_EQ(l.glass[g].firstColumn, k.glass[g].firstColumn);
            EXPECT_EQ(l.glass[g].lastColumn, k.glass[g].lastColumn);
        }
    }
}

TEST(LabelPlacement, AgreesWithWholeNumberArithmeticForLargeTurns) {
    // A dial spun for days: 200 morph far beyond the range of int. The row and
    // the mirror then follow from 64-bit arithmetic on the truncated value.
    const double morphs[] = {1e7 + 0.07, -1e7 - 0.3, 21474836.48, -21474836.49, 123456789.123, -4e15, 4.5e16};
    for (double m : morphs) {
        SCOPED_TRACE(std::to_string(m));
        const std::int64_t start = static_cast<std::int64_t>(200.0 * m);  // truncates toward zero
        std::int64_t r = start % 200;
        if (r < 0) r += 200;
        const LabelPlacement l = labelPlacement(m, 100, 50);
        EXPECT_EQ(l.c, static_cast<int>(r % 100));
        EXPECT_EQ(l.flipped, r >= 100);
    }
}

TEST(LabelPlacement, AnyAngleGivesAValidPlace) {
    const double inf = std::numeric_limits<double>::infinity();
    const double morphs[] = {1e300,  -1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             5e-324, -5e-324, inf,  -inf,  std::nan("")};
    for (double m : morphs) {
        SCOPED_TRACE(std::to_string(m));
        const LabelPlacement l = labelPlacement(m, 100, 50);
        EXPECT_GE(l.c, 0);
        EXPECT_LT(l.c, 100);
        expectLabelAndGlassTileTheGrid(l, 100, 50);
    }
    // Non-finite angles put the label where the dial at 0 turns would: row 0, not mirrored.
    for (double m : {inf, -inf, std::nan("")}) {
        const LabelPlacement l = labelPlacement(m, 100, 50);
        EXPECT_EQ(l.c, 0);
        EXPECT_FALSE(l.flipped);
    }
}

TEST(LabelPlacement, ColumnsMatchAcrossTheSeam) {
    // Column i of the last row is column 49 - i of row 0: the label's columns
    // and s directions before and after the seam name the same points.
    for (double m : {0.48, -0.01}) {
        SCOPED_TRACE(m);
        const LabelPlacement l = labelPlacement(m, 100, 50);
        ASSERT_EQ(l.patchCount, 2);
        const LabelPatch& after = l.patches[0];
        const LabelPatch& before = l.patches[1];
        EXPECT_EQ(49 - before.rows.firstColumn, after.rows.lastColumn);
        EXPECT_EQ(49 - before.rows.lastColumn, after.rows.firstColumn);
        EXPECT_EQ(before.sFirst, after.sLast);
        EXPECT_EQ(before.sLast, after.sFirst);
        EXPECT_NEAR(before.t1, after.t0, 1e-12);
    }
}
