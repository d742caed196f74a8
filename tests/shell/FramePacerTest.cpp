/*
 * Checks the arithmetic that spaces frames out: how long to wait before the next one, and which
 * period a requested rate gives, all in microseconds. Times go in as plain numbers, so no clock is
 * read. The second test also changes the pacer's shared period.
 */
#include <gtest/gtest.h>

#include "shell/FramePacer.h"

TEST(FramePacerTest, FramesStartAtLeastASixtiethOfASecondApart) {
    using FramePacer::framePeriodUs;
    using FramePacer::waitBeforeFrame;
    EXPECT_EQ(framePeriodUs, 16667) << "1/60 s, rounded up so that 60 frames never fit in less than a second";
    const struct {
        const char* what;
        bool hasLast;
        // Without a last start the wait is 0; otherwise it is what remains of the period, as in
        // 1000000 + 16667 - 1008000 = 8667, and never negative.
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

TEST(FramePacerTest, SlowerRatesWaitLonger) {
    using FramePacer::periodForRate;
    // Rates outside 1 to 60 get the 60 fps period.
    const struct {
        int fps;
        long long period;
    } rates[] = {{60, 16667}, {30, 33334}, {15, 66667}, {1, 1000000}, {0, 16667}, {61, 16667}, {-5, 16667}};
    for (const auto& r : rates) EXPECT_EQ(periodForRate(r.fps), r.period) << r.fps;
    // Rounding down would fail here: 30 * 33333 is only 999990.
    for (int fps = 1; fps <= 60; ++fps) EXPECT_GE(fps * periodForRate(fps), 1000000) << fps;
    EXPECT_EQ(FramePacer::waitBeforeFrame(true, 1000000, 1020000, 33334), 13334);
    EXPECT_EQ(FramePacer::waitBeforeFrame(true, 1000000, 1040000, 33334), 0);
    FramePacer::setPeriodUs(1000);  // never faster than 60 a second
    EXPECT_EQ(FramePacer::periodUs(), 16667);
    FramePacer::setPeriodUs(33334);
    EXPECT_EQ(FramePacer::periodUs(), 33334);
    // The period outlives this test, so the default is put back.
    FramePacer::setPeriodUs(FramePacer::framePeriodUs);
}
