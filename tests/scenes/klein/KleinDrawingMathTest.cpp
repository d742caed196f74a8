/*
 * Checks two mappings against tables of worked cases: a position from 0 to 1 to the nearest grid
 * line, and a slider value to the stages of cutting the bottle. Out-of-range values and NaN must
 * still give a result within range.
 */
#include "scenes/klein/KleinDrawingMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(EdgeTubeIndex, NearestGridLineRoundingHalfUp) {
    struct Case {
        double where;
        int count, index;
    };
    // Positions scale by count - 1: 0.01 * 49 = 0.49 gives 0, 0.011 * 49 = 0.539 gives 1.
    const Case cases[] = {
        {0, 50, 0},      {1, 50, 49},     {0.5, 50, 25},  // 24.5 rounds up
        {0, 100, 0},     {1, 100, 99},    {0.5, 100, 50},  // 49.5 rounds up
        {0.01, 50, 0},   {0.011, 50, 1},  {0.25, 100, 25}, {-0.3, 50, 0}, {1.7, 50, 49},
        {-1e300, 50, 0}, {1e300, 100, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.where) + " of " + std::to_string(c.count));
        EXPECT_EQ(edgeTubeIndex(c.where, c.count), c.index);
    }
    EXPECT_EQ(edgeTubeIndex(std::nan(""), 50), 0);
    EXPECT_EQ(edgeTubeIndex(std::numeric_limits<double>::infinity(), 50), 49);
}

TEST(CutInTwoStage, SeparateThenFlatten) {
    struct Case {
        double morph, k, cut;
    };
    // k is twice the morph, held at 1 from 0.5 on; then cut follows: 2 * 0.75 - 1 = 0.5.
    const Case cases[] = {
        {0, 0, 0},            // the whole bottle
        {0.1, 0.2, 0.00001},  // a tiny cut already splits the tube
        {0.25, 0.5, 0.00001}, {0.5, 1, 0.00001}, {0.75, 1, 0.5}, {1, 1, 1},
        {-0.2, 0, 0},         // outside the slider's range: held at its ends
        {3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morph);
        const CutStage s = cutInTwoStage(c.morph);
        EXPECT_DOUBLE_EQ(s.k, c.k);
        EXPECT_DOUBLE_EQ(s.cut, c.cut);
    }
    const CutStage s = cutInTwoStage(std::nan(""));
    EXPECT_EQ(s.k, 0);
    EXPECT_EQ(s.cut, 0);
}
