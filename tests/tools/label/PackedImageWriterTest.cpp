/*
 * Packs small pictures with packImage and unpacks them with decodePackedImage, then writes PPM
 * files and reads them back. The packer is held to byte counts worked out by hand as well as to
 * the decoder, because a round trip alone would also pass for output that is correct but
 * needlessly long. The decoder's report shows that it met the end mark and used up every byte. The
 * PPM tests go through files in the test temp directory and remove them afterwards.
 */
#include "PackedImageWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "PpmFile.h"
#include "scenes/klein/LabelImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pixels from a list of one-byte "colours" k -> (k, 2k, 3k).
Bytes pixelsOf(const std::vector<int>& colours) {
    Bytes out;
    for (int k : colours) {
        out.push_back(static_cast<std::uint8_t>(k));
        out.push_back(static_cast<std::uint8_t>(2 * k));
        // Products wrap modulo 256: colour 90 becomes (90, 180, 14), which still differs from its
        // neighbour (2, 4, 6) in the last packing case.
        out.push_back(static_cast<std::uint8_t>(3 * k));
    }
    return out;
}

std::vector<int> repeated(int colour, int count) { return std::vector<int>(count, colour); }

std::vector<int> distinct(int count) {
    std::vector<int> out;
    // Neighbours differ even at the wrap from 79 to 0, so no repeat can form, and 3 * 79 = 237
    // still fits a byte.
    for (int k = 0; k < count; ++k) out.push_back(k % 80);
    return out;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(PackImage, SizesWorkedByHand) {
    struct Case {
        const char* name;
        std::vector<int> colours;
        std::size_t bytes;  // header 4, each repeat 4, each literal 1 + 3 per pixel, the final 0
    };
    // Counts around 128 pin down where a run is cut. 129 alike leave one pixel over, a literal of
    // 1 + 3 bytes, while 130 leave two, which make a second repeat. 130 different ones take 1 +
    // 384 bytes and then 1 + 6, so 397 with the header and the final 0.
    const std::vector<Case> cases = {
        {"one pixel: a literal of one", {7}, 4 + 4 + 1},
        {"two alike: a repeat", {7, 7}, 4 + 4 + 1},
        {"128 alike: one repeat", repeated(7, 128), 4 + 4 + 1},
        {"129 alike: a repeat and a literal of one", repeated(7, 129), 4 + 4 + 4 + 1},
        {"130 alike: two repeats", repeated(7, 130), 4 + 4 + 4 + 1},
        {"two different: one literal", {1, 2}, 4 + 7 + 1},
        {"pair then single", {1, 1, 2}, 4 + 4 + 4 + 1},
        {"single then pair", {2, 1, 1}, 4 + 4 + 4 + 1},
        {"a pair splits a literal", {1, 2, 3, 3, 4, 5}, 4 + 7 + 4 + 7 + 1},
        {"128 different: one literal", distinct(128), 4 + 1 + 384 + 1},
        {"130 different: two literals", distinct(130), 4 + 1 + 384 + 1 + 6 + 1},
        {"literal then repeat", join(distinct(3), repeated(90, 5)), 4 + 10 + 4 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes pixels = pixelsOf(c.colours);
        const int width = static_cast<int>(c.colours.size());
        const Bytes packed = packImage(width, 1, pixels);
        EXPECT_EQ(packed.size(), c.bytes);
        // Stops here if the header or the final 0 is absent, as the lines below index into the
        // bytes.
        ASSERT_GE(packed.size(), 5u);
        // Width comes before height, each with its high byte first.
        EXPECT_EQ(packed[0], width >> 8);
        EXPECT_EQ(packed[1], width & 0xFF);
        EXPECT_EQ(packed[2], 0);
        EXPECT_EQ(packed[3], 1);
        EXPECT_EQ(packed.back(), 0);

        PackedImageReport report;
        const LabelImage image = decodePackedImage(packed.data(), packed.size(), &report);
        EXPECT_EQ(image.pixels, pixels);
        EXPECT_TRUE(report.ended);
        EXPECT_FALSE(report.overflowed);
        EXPECT_EQ(report.bytesRead, packed.size());
    }
}

TEST(PackImage, RoundTripsPicturesThroughTheDecoder) {
    // A fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    struct Case {
        const char* name;
        int width, height;
        int levels;  // colours drawn from; few give runs, many give literals
    };
    const Case cases[] = {{"noise", 37, 23, 256}, {"blotches", 64, 64, 3}, {"flat", 300, 2, 1}, {"tall", 1, 700, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes pixels;
        for (int k = 0; k < c.width * c.height; ++k) {
            const int v = static_cast<int>(random() % c.levels);
            // With few levels a colour is written 1 to 9 times in a row, and equal draws in
            // succession make longer runs still.
            const int repeat = c.levels < 10 ? static_cast<int>(random() % 9) : 0;
            // The inner loop moves k along with the pixels it writes and tests it too, so a run
            // drawn near the end cannot overfill the picture.
            for (int r = 0; r <= repeat && k < c.width * c.height; ++r, ++k) {
                pixels.push_back(static_cast<std::uint8_t>(v * 40));
                pixels.push_back(static_cast<std::uint8_t>(255 - v));
                pixels.push_back(static_cast<std::uint8_t>(v));
            }
            // k now stands one past the last pixel written, and the outer loop will add one more.
            // Three pixels from k = 0 leave 3, which goes back to 2 here and on to 3 there;
            // without this step a pixel would be lost after each run.
            --k;
        }
        const Bytes packed = packImage(c.width, c.height, pixels);
        PackedImageReport report;
        const LabelImage image = decodePackedImage(packed.data(), packed.size(), &report);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.pixels, pixels);
        EXPECT_EQ(report.pixelsWritten, static_cast<std::size_t>(c.width) * c.height);
        EXPECT_TRUE(report.ended);
        EXPECT_EQ(report.bytesRead, packed.size());
    }
}

TEST(PpmFile, WritesAndReadsBackWithRowsFlipped) {
    PpmImage image;
    image.width = 2;
    image.height = 3;
    image.pixels = pixelsOf({1, 2, 3, 4, 5, 6});
    const std::string path = ::testing::TempDir() + "label-tools-test.ppm";
    ASSERT_TRUE(writePpm(path, image));
    PpmImage back;
    ASSERT_TRUE(readPpm(path, back));
    std::remove(path.c_str());
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
    // Top-down rows (1 2) (3 4) (5 6) become bottom-up (5 6) (3 4) (1 2).
    EXPECT_EQ(flipRows(2, 3, image.pixels), pixelsOf({5, 6, 3, 4, 1, 2}));
}

TEST(PpmFile, RejectsWhatIsNotABinaryPpm) {
    const std::string path = ::testing::TempDir() + "label-tools-bad.ppm";
    // In turn: the text format, 3 bytes where 2 x 2 pixels need 12, a maximum that calls for two
    // bytes a sample, and no header at all.
    const char* contents[] = {"P3\n1 1\n255\n0 0 0\n", "P6\n2 2\n255\nabc", "P6\n1 1\n65535\nabcdef", "hello"};
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // Each pass overwrites the file of the pass before, and binary mode keeps the newlines as
        // they are.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
        PpmImage image;
        EXPECT_FALSE(readPpm(path, image));
        EXPECT_TRUE(image.pixels.empty());
    }
    std::remove(path.c_str());
    PpmImage image;
    EXPECT_FALSE(readPpm(path, image));  // missing file
}
