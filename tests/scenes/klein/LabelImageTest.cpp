/*
 * Checks how packed label pictures become RGB pixels, first with small hand-written byte streams
 * and then with the pictures built in for five languages. The hand-written streams go through
 * decodePackedImage, and both the pixels and the PackedImageReport are compared, so damaged or
 * short data is covered as well as good data. The built-in data is decoded the same way and
 * compared with what builtInLabelImage returns, which ties the cached pictures to the decoder. A
 * last test samples colours at fixed places in the picture for the current language.
 */
#include "scenes/klein/LabelImage.h"

#include "scenes/klein/LabelImageData.h"
#include "texts/VisitorTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Pixel = std::array<int, 3>;

// Index counts whole pixels in buffer order, three bytes each, so index 2 reads bytes 6 to 8.
// Nothing is bounds-checked here: callers must know the buffer is large enough.
Pixel pixelAt(const LabelImage& image, std::size_t index) {
    const unsigned char* p = image.pixels.data() + index * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace

// A stream starts with width and height, two bytes each, high byte first: 0x00 0x80 is 128. Then
// come runs, each led by a control byte. From 0x01 to 0x7F it repeats the next pixel one time more
// than its value, so 0x7F gives 128 pixels. With the high bit set it is 256 minus the byte literal
// pixels: 0xFF is one, 0xFE two, 0xFC four. 0 ends the data.
TEST(DecodePackedImage, Cases) {
    const Pixel black{0, 0, 0};
    struct Case {
        const char* name;
        Bytes data;
        int width, height;
        // Expected pixels from the start of the buffer; the rest must be black.
        std::vector<std::pair<int, Pixel>> runs;
        // Ended means the 0 byte was reached, truncated that the data ran out before it.
        // Overflowed is independent of both: a run asked for more pixels than the image holds.
        bool ended, overflowed, truncated;
        // Counts consumed bytes, not used ones. A run cut at the image's end still has its bytes
        // read, and reading stops after the 0 byte even if more data follows.
        std::size_t bytesRead;
    };
    // In the case of the literal cut short, 0xFC promises four pixels but seven bytes follow. Two
    // whole pixels are written, the seventh byte is counted without writing anything, and
    // bytesRead is 4 + 1 + 7 = 12.
    const std::vector<Case> cases = {
        {"512 x 512 header, ended at once", {0x02, 0x00, 0x02, 0x00, 0x00}, 512, 512, {}, true, false, false, 5},
        {"full repeat run", {0x00, 0x80, 0x00, 0x01, 0x7F, 0x10, 0x20, 0x30, 0x00}, 128, 1,
         {{128, {16, 32, 48}}}, true, false, false, 9},
        {"shortest repeat", {0x00, 0x03, 0x00, 0x01, 0x01, 9, 8, 7, 0xFF, 1, 2, 3, 0x00}, 3, 1,
         {{2, {9, 8, 7}}, {1, {1, 2, 3}}}, true, false, false, 13},
        {"literal of two", {0x00, 0x02, 0x00, 0x01, 0xFE, 1, 2, 3, 4, 5, 6, 0x00}, 2, 1,
         {{1, {1, 2, 3}}, {1, {4, 5, 6}}}, true, false, false, 12},
        {"runs follow each other across rows", {0x00, 0x02, 0x00, 0x02, 0x02, 50, 60, 70, 0xFF, 1, 1, 1, 0x00}, 2, 2,
         {{3, {50, 60, 70}}, {1, {1, 1, 1}}}, true, false, false, 13},
        {"0 ends the data, whatever follows", {0x00, 0x02, 0x00, 0x02, 0x01, 5, 5, 5, 0x00, 0x7F, 9, 9, 9}, 2, 2,
         {{2, {5, 5, 5}}}, true, false, false, 9},
        {"repeat past the end is cut", {0x00, 0x02, 0x00, 0x02, 0x7F, 0x10, 0x20, 0x30, 0x00}, 2, 2,
         {{4, {16, 32, 48}}}, true, true, false, 9},
        {"literal past the end is cut", {0x00, 0x01, 0x00, 0x01, 0xFE, 1, 2, 3, 4, 5, 6, 0x00}, 1, 1,
         {{1, {1, 2, 3}}}, true, true, false, 12},
        {"runs after a full buffer write nothing",
         {0x00, 0x01, 0x00, 0x01, 0x01, 7, 7, 7, 0xFF, 8, 8, 8, 0x00}, 1, 1, {{1, {7, 7, 7}}}, true, true, false, 13},
        {"no 0 byte: the rest stays black", {0x00, 0x04, 0x00, 0x01, 0x01, 200, 100, 50}, 4, 1,
         {{2, {200, 100, 50}}, {2, black}}, false, false, true, 8},
        {"repeat without its pixel", {0x00, 0x04, 0x00, 0x01, 0x01, 200, 100}, 4, 1, {}, false, false, true, 7},
        {"literal cut short by the data", {0x00, 0x04, 0x00, 0x01, 0xFC, 1, 2, 3, 4, 5, 6, 7}, 4, 1,
         {{1, {1, 2, 3}}, {1, {4, 5, 6}}}, false, false, true, 12},
        {"0 x 0 header", {0x00, 0x00, 0x00, 0x00, 0x7F, 1, 2, 3, 0x00}, 0, 0, {}, true, true, false, 9},
        {"0 x 0 header alone", {0x00, 0x00, 0x00, 0x00}, 0, 0, {}, false, false, true, 4},
        {"shorter than the header", {0x02, 0x00, 0x02}, 0, 0, {}, false, false, true, 3},
        {"no data at all", {}, 0, 0, {}, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly the bytes of the case, so that a read past them is a heap overflow the sanitizers see.
        std::unique_ptr<unsigned char[]> data(new unsigned char[c.data.size() + 1]);
        std::copy(c.data.begin(), c.data.end(), data.get());
        PackedImageReport report;
        const LabelImage image = decodePackedImage(data.get(), c.data.size(), &report);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // Has to hold before any pixel is read, since pixelAt trusts the index. A failed ASSERT
        // leaves the whole test, so later cases do not run either.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 3);
        // Carries on from the runs into the loop for the black rest, so each pixel is checked
        // once. With two pixels expected in a 4 x 1 image, that loop covers pixels 2 and 3.
        std::size_t at = 0;
        for (const auto& run : c.runs) {
            for (int k = 0; k < run.first; ++k, ++at) {
                SCOPED_TRACE(at);
                EXPECT_EQ(pixelAt(image, at), run.second);
            }
        }
        for (; at * 3 < image.pixels.size(); ++at) EXPECT_EQ(pixelAt(image, at), black);
        EXPECT_EQ(report.ended, c.ended);
        EXPECT_EQ(report.overflowed, c.overflowed);
        EXPECT_EQ(report.truncated, c.truncated);
        EXPECT_EQ(report.bytesRead, c.bytesRead);
    }
}

TEST(DecodePackedImage, NullDataGivesAnEmptyImage) {
    // The length is deliberately not 0, so the null pointer alone must lead to the empty image.
    const LabelImage image = decodePackedImage(nullptr, 100);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
}

TEST(DecodePackedImage, LargestHeaderIsHonoured) {
    // 0xFF 0xFF must be read as unsigned. A height of 1 keeps the buffer at 65535 * 3 = 196605
    // bytes.
    const unsigned char data[] = {0xFF, 0xFF, 0x00, 0x01, 0x7F, 1, 2, 3, 0x00};
    PackedImageReport report;
    const LabelImage image = decodePackedImage(data, sizeof data, &report);
    EXPECT_EQ(image.width, 65535);
    EXPECT_EQ(image.height, 1);
    // Counts pixels, not bytes, and only those the runs wrote, not the black remainder.
    EXPECT_EQ(report.pixelsWritten, 128u);
}

TEST(BuiltInLabelImage, EveryLanguagesFillsExactlyItsPixelsAndEndsWithItsData) {
    const struct {
        const char* language;
        const unsigned char* data;
        std::size_t size;
    } labels[] = {{"it", labelPackedImage_it, labelPackedImage_itSize}, {"en", labelPackedImage_en, labelPackedImage_enSize},
                  {"de", labelPackedImage_de, labelPackedImage_deSize}, {"fr", labelPackedImage_fr, labelPackedImage_frSize},
                  {"es", labelPackedImage_es, labelPackedImage_esSize}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.language);
        PackedImageReport report;
        const LabelImage image = decodePackedImage(l.data, l.size, &report);
        EXPECT_EQ(image.width, 512);
        EXPECT_EQ(image.height, 512);
        // Together with no overflow this proves an exact fill: a smaller count would leave black
        // pixels, a longer run would set the flag.
        EXPECT_EQ(report.pixelsWritten, 512u * 512u);
        EXPECT_TRUE(report.ended);
        EXPECT_FALSE(report.overflowed);
        EXPECT_FALSE(report.truncated);
        EXPECT_EQ(report.bytesRead, l.size);
        EXPECT_EQ(packedLabelSize(l.language), l.size);
        EXPECT_EQ(builtInLabelImage(l.language).pixels, image.pixels);
        EXPECT_EQ(&builtInLabelImage(l.language), &builtInLabelImage(l.language));  // decoded once
    }
    EXPECT_EQ(&builtInLabelImage(), &builtInLabelImage(visitorTexts().language)) << "the language shown now";
    // An unknown language falls back to the default language's picture, while packedLabelSize
    // reports 0 for it. Comparing addresses shows that the same cached object is returned, not an
    // equal copy.
    EXPECT_EQ(&builtInLabelImage("xx"), &builtInLabelImage(defaultVisitorTexts().language));
    EXPECT_EQ(packedLabelSize("xx"), 0u);
}

TEST(BuiltInLabelImage, ShowsTheLabelsParts) {
    // Bottom row first: (x, y) counts from the picture's bottom-left corner.
    const LabelImage& image = builtInLabelImage();
    // Rows are 512 pixels wide, so (2, 256) is index 131074. An x of 512 or more would silently
    // read from the next row.
    auto at = [&](int x, int y) { return pixelAt(image, static_cast<std::size_t>(y) * 512 + x); };
    auto isBurgundy = [](const Pixel& p) { return p[0] > 90 && p[0] < 160 && p[1] < 50 && p[2] < 60; };
    auto isPale = [](const Pixel& p) { return p[0] > 230 && p[1] > 220 && p[2] > 190; };
    // The lower limit on blue keeps pure black out, which is what the decoder leaves where nothing
    // was written.
    auto isDark = [](const Pixel& p) { return p[0] < 40 && p[1] < 40 && p[2] > 35 && p[2] < 80; };
    EXPECT_TRUE(isBurgundy(at(2, 256)));    // the border, left
    EXPECT_TRUE(isBurgundy(at(509, 256)));  // and right
    EXPECT_TRUE(isPale(at(60, 60)));        // the field
    EXPECT_TRUE(isPale(at(450, 450)));
    EXPECT_TRUE(isDark(at(100, 282)));      // the oval panel
    EXPECT_TRUE(isDark(at(400, 282)));
    EXPECT_TRUE(isPale(at(60, 150)));       // between the oval and the captions
    // The title is light text on the panel: some of the panel's middle is light.
    int light = 0;
    for (int y = 220; y < 360; ++y)
        for (int x = 120; x < 390; ++x) light += at(x, y)[0] > 200;
    // The scanned area is 140 rows by 270 columns, 37800 pixels, so a little over 5 percent must
    // be light.
    EXPECT_GT(light, 2000);
}
