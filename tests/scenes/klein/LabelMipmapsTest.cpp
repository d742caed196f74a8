// The label's mipmap levels: sizes down to 1 x 1, the cubic filter's means and the step it
// sharpens, and the built-in picture's chain as GL_LINEAR_MIPMAP_LINEAR needs it.
#include "scenes/klein/LabelMipmaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

LabelImage image(int width, int height, std::vector<unsigned char> pixels) {
    LabelImage i;
    i.width = width;
    i.height = height;
    i.pixels = std::move(pixels);
    return i;
}

// A grey image whose every channel is the value given for each pixel (rows bottom-up).
LabelImage grey(int width, int height, const std::vector<int>& values) {
    std::vector<unsigned char> pixels;
    for (int v : values)
        for (int c = 0; c < 3; ++c) pixels.push_back(static_cast<unsigned char>(v));
    return image(width, height, pixels);
}

std::vector<int> greyValues(const LabelImage& i) {
    std::vector<int> values;
    for (std::size_t p = 0; p < i.pixels.size(); p += 3) values.push_back(i.pixels[p]);
    return values;
}

}  // namespace

TEST(LabelMipmaps, LevelCases) {
    struct Case {
        const char* name;
        LabelImage in;
        int level;
        int width, height;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"a pair of black and white to their mean, half rounding up", grey(2, 1, {0, 255}), 1, 1, 1, {128}},
        {"a column of 2 to one", grey(1, 2, {10, 30}), 1, 1, 1, {20}},
        {"a fine checker to even grey", grey(2, 2, {0, 255, 255, 0}), 1, 1, 1, {128}},
        {"uniform stays at every level", grey(4, 4, std::vector<int>(16, 77)), 1, 2, 2, {77, 77, 77, 77}},
        {"down to 1 x 1 in two steps", grey(4, 4, std::vector<int>(16, 200)), 2, 1, 1, {200}},
        {"4 x 2 halves both ways, rows bottom-up kept", grey(4, 2, {0, 0, 0, 0, 255, 255, 255, 255}), 1, 2, 1,
         {128, 128}},
        {"a level past 1 x 1 stays 1 x 1", grey(2, 2, std::vector<int>(4, 9)), 5, 1, 1, {9}},
        {"level 0 is the image", grey(2, 1, {3, 4}), 0, 2, 1, {3, 4}},
        {"empty stays empty", LabelImage{}, 1, 0, 0, {}},
        {"short pixel buffer gives empty", image(2, 2, {1, 2, 3}), 1, 0, 0, {}},
        {"a negative level gives empty", grey(2, 2, std::vector<int>(4, 9)), -1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelImage out = mipmapLevel(c.in, c.level);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(greyValues(out), c.values);
    }
}

TEST(LabelMipmaps, ChannelsAreAveragedApart) {
    const LabelImage out = mipmapLevel(image(2, 1, {255, 0, 10, 0, 255, 20}), 1);
    ASSERT_EQ(out.pixels.size(), 3u);
    EXPECT_EQ(out.pixels[0], 128);
    EXPECT_EQ(out.pixels[1], 128);
    EXPECT_EQ(out.pixels[2], 15);
}

TEST(LabelMipmaps, AStepIsSharpenedWhereABoxWouldKeepIt) {
    // A darker and a lighter half meeting inside the middle 2 x 1 block: a box gives the
    // block the mean and its neighbours the halves' own values; the cubic's outer lobes
    // push the neighbours a little apart, which keeps the step crisp when the level is
    // magnified again, and at the ends the halves' values are kept.
    const LabelImage out = mipmapLevel(grey(10, 1, {64, 64, 64, 64, 64, 192, 192, 192, 192, 192}), 1);
    ASSERT_EQ(out.width, 5);
    const std::vector<int> v = greyValues(out);
    EXPECT_EQ(v[0], 64);
    EXPECT_LT(v[1], 64);
    EXPECT_GT(v[1], 56);
    EXPECT_EQ(v[2], 128);
    EXPECT_GT(v[3], 192);
    EXPECT_LT(v[3], 200);
    EXPECT_EQ(v[4], 192);
}

TEST(LabelMipmaps, BuiltInLabelHasTheFullChain) {
    const LabelImage& label = builtInLabelImage();
    ASSERT_EQ(label.width, 512);
    ASSERT_EQ(label.height, 512);
    const std::vector<LabelImage> levels = mipmapLevels(label);
    ASSERT_EQ(levels.size(), 10u);  // 512, 256, ..., 1
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(levels[k].width, 512 >> k) << k;
        EXPECT_EQ(levels[k].height, 512 >> k) << k;
        EXPECT_EQ(levels[k].pixels.size(), static_cast<std::size_t>(levels[k].width) * levels[k].height * 3) << k;
    }
    EXPECT_EQ(levels[0].pixels, label.pixels);
    EXPECT_EQ(mipmapLevel(label, 3).pixels, levels[3].pixels);
    // The last level is the picture's mean colour within a level or two: the filter's
    // weights reach past the edges, which repeat.
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (std::size_t p = c; p < label.pixels.size(); p += 3) sum += label.pixels[p];
        EXPECT_NEAR(levels.back().pixels[c], sum / (512.0 * 512.0), 2) << c;
    }
}

TEST(LabelMipmaps, UnevenChainEndsAtOneByOne) {
    const std::vector<LabelImage> levels = mipmapLevels(grey(5, 2, std::vector<int>(10, 9)));
    ASSERT_EQ(levels.size(), 3u);  // 5 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(levels[1].width, 2);
    EXPECT_EQ(levels[1].height, 1);
    EXPECT_EQ(levels[2].width, 1);
    EXPECT_EQ(levels[2].height, 1);
    EXPECT_EQ(greyValues(levels[2]), std::vector<int>{9});
    EXPECT_TRUE(mipmapLevels(LabelImage{}).empty());
}
