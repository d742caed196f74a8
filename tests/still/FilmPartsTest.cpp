// The film's parts that need no GL: the matte from two backgrounds, the progress
// line, the note on a partly written sequence, and the video's quality and size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "still/Matte.h"
#include "still/PngSequence.h"
#include "still/Progress.h"
#include "still/Supersampling.h"
#include "still/VideoFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

}  // namespace

TEST(Matte, CoverageAndColourFromBlackAndWhite) {
    struct Case {
        const char* name;
        Bytes overBlack, overWhite;
        Bytes rgba;
    };
    const Case cases[] = {
        {"background only", {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 0}},
        {"the model alone", {200, 30, 90}, {200, 30, 90}, {200, 30, 90, 255}},
        // White covering half the pixel: half the light over black (sRGB 188), all over white.
        {"a white edge half covered", {188, 188, 188}, {255, 255, 255}, {255, 255, 255, 128}},
        // Black covering half: nothing over black, half the light over white (188 is a
        // hair over half, so a hair under half is covered).
        {"a black edge half covered", {0, 0, 0}, {188, 188, 188}, {0, 0, 0, 127}},
        {"two pixels, rows kept", {0, 0, 0, 9, 48, 75}, {255, 255, 255, 9, 48, 75}, {0, 0, 0, 0, 9, 48, 75, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Matte::fromBlackAndWhite(c.overBlack, c.overWhite), c.rgba);
    }
    EXPECT_TRUE(Matte::fromBlackAndWhite({0, 0, 0}, {0, 0, 0, 1, 1, 1}).empty());
}

TEST(Matte, CompositedInLinearLightGivesTheRenderOverThatBackground) {
    // A colour a covering a fraction of a pixel over any background, as the supersampling
    // averages it in linear light; the matte over that background must give it back.
    const std::uint16_t colour[3] = {Supersampling::toLinear(230), Supersampling::toLinear(120),
                                     Supersampling::toLinear(40)};
    const std::uint16_t background[3] = {Supersampling::toLinear(9), Supersampling::toLinear(48),
                                         Supersampling::toLinear(75)};
    for (double coverage : {0.25, 0.5, 0.8}) {
        SCOPED_TRACE(coverage);
        auto over = [&](const std::uint16_t* under, int c) {
            return Supersampling::toSrgb(
                static_cast<std::uint16_t>(coverage * colour[c] + (1 - coverage) * under[c] + 0.5));
        };
        const std::uint16_t black[3] = {0, 0, 0}, white[3] = {65535, 65535, 65535};
        Bytes b, w, expected;
        for (int c = 0; c < 3; ++c) {
            b.push_back(over(black, c));
            w.push_back(over(white, c));
            expected.push_back(over(background, c));
        }
        const Bytes rgba = Matte::fromBlackAndWhite(b, w);
        ASSERT_EQ(rgba.size(), 4u);
        EXPECT_NEAR(rgba[3], coverage * 255, 1);
        const double a = rgba[3] / 255.0;
        for (int c = 0; c < 3; ++c) {
            const double linear = a * Supersampling::toLinear(rgba[c]) + (1 - a) * background[c];
            EXPECT_NEAR(Supersampling::toSrgb(static_cast<std::uint16_t>(linear + 0.5)), expected[c], 2) << c;
        }
    }
}

TEST(Progress, FramesAndTimeLeft) {
    struct Case {
        int done, total;
        double seconds;
        const char* line;
    };
    const Case cases[] = {
        {0, 100, 0, "frame 0 of 100"},
        {10, 100, 5, "frame 10 of 100, 0:45 left"},
        {50, 3600, 100, "frame 50 of 3600, 1:58:20 left"},
        {1, 3, 61.2, "frame 1 of 3, 2:02 left"},
        {3, 3, 9, "frame 3 of 3, 0:00 left"},
        {4, 3, 9, "frame 4 of 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(progressLine(c.done, c.total, c.seconds), c.line);
}

TEST(PngSequence, NoteNamesWrittenAndMissingFrames) {
    EXPECT_EQ(sequenceNote(0, 50, 100), "frames 0 to 49 are written; frames 50 to 99 are not (--first 50 resumes)");
    EXPECT_EQ(sequenceNote(10, 11, 13), "frame 10 is written; frames 11 to 12 are not (--first 11 resumes)");
    EXPECT_EQ(sequenceNote(0, 99, 100), "frames 0 to 98 are written; frame 99 is not (--first 99 resumes)");
    EXPECT_EQ(sequenceNote(5, 5, 8), "no frame is written; frames 5 to 7 are missing");
    EXPECT_EQ(sequenceNote(0, 100, 100), "");
}

TEST(VideoFile, QualityMapsOntoEachCodecsScale) {
    struct Case {
        VideoFile::Codec codec;
        int quality, crf;
    };
    const Case cases[] = {
        {VideoFile::H264, 100, 0}, {VideoFile::H264, 0, 51}, {VideoFile::H264, 60, 20}, {VideoFile::H264, 50, 26},
        {VideoFile::Vp9, 100, 0},  {VideoFile::Vp9, 0, 63},  {VideoFile::Vp9, 60, 25},  {VideoFile::H264, 150, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoFile::constantRateFactor(c.codec, c.quality), c.crf) << c.quality;
}

TEST(VideoFile, OnlyH264PadsOddSides) {
    EXPECT_EQ(VideoFile::codedSide(VideoFile::H264, 320), 320);
    EXPECT_EQ(VideoFile::codedSide(VideoFile::H264, 161), 162);
    EXPECT_EQ(VideoFile::codedSide(VideoFile::H264, 1), 2);
    EXPECT_EQ(VideoFile::codedSide(VideoFile::Vp9, 161), 161);
}
