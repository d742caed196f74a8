#include <gtest/gtest.h>

#include "shell/FramePacer.h"

TEST(FramePacerTest, FramesStartAtLeastASixtiethOfASecondApart) {
    using FramePacer::framePeriodUs;
    using FramePacer::waitBeforeFrame;
    EXPECT_EQ(framePeriodUs, 16667) << "1/60 s, rounded up so that 60 frames never fit in less than a second";
    const struct {
        const char* what;
        bool hasLast;
        long long lastStart, now, wait;
    } cases[] = {
        {"first frame ever", false, 0, 123456, 0},
        {"right after a frame started", true, 1000000, 1000000, 16667},
        {"half way", true, 1000000, 1008000, 8667},
        {"one microsecond short", true, 1000000, 1016666, 1},
        {"exactly a period later", true, 1000000, 1016667, 0},
        {"after a still spell", true, 1000000, 61000000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(waitBeforeFrame(c.hasLast, c.lastStart, c.now), c.wait);
    }
}
