// The label's mipmap levels: sizes down to 1 x 1, means of the blocks above, and
// the built-in picture's chain as GL_LINEAR_MIPMAP_LINEAR needs it.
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

TEST(LabelMipmaps, HalvedImageCases) {
    struct Case {
        const char* name;
        LabelImage in;
        int width, height;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"2 x 2 to its mean", grey(2, 2, {0, 100, 200, 100}), 1, 1, {100}},
        {"mean rounded to nearest", grey(2, 2, {0, 0, 0, 2}), 1, 1, {1}},
        {"a half rounds up", grey(2, 2, {0, 1, 1, 0}), 1, 1, {1}},
        {"4 x 2 by blocks, rows bottom-up kept", grey(4, 2, {0, 0, 255, 255, 0, 0, 255, 255}), 2, 1, {0, 255}},
        {"a row of 4 halves along it", grey(4, 1, {10, 20, 30, 50}), 2, 1, {15, 40}},
        {"a column of 2 to one", grey(1, 2, {10, 30}), 1, 1, {20}},
        {"an odd side folds its last column in", grey(3, 1, {0, 30, 90}), 1, 1, {40}},
        {"1 x 1 stays", grey(1, 1, {77}), 1, 1, {77}},
        {"empty stays empty", LabelImage{}, 0, 0, {}},
        {"short pixel buffer gives empty", image(2, 2, {1, 2, 3}), 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelImage out = halvedImage(c.in);
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
        EXPECT_EQ(greyValues(out), c.values);
    }
}

TEST(LabelMipmaps, ChannelsAreAveragedApart) {
    const LabelImage out = halvedImage(image(2, 1, {255, 0, 10, 0, 255, 20}));
    ASSERT_EQ(out.pixels.size(), 3u);
    EXPECT_EQ(out.pixels[0], 128);
    EXPECT_EQ(out.pixels[1], 128);
    EXPECT_EQ(out.pixels[2], 15);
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
    // The last level is the picture's mean colour within the rounding of nine halvings.
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (std::size_t p = c; p < label.pixels.size(); p += 3) sum += label.pixels[p];
        EXPECT_NEAR(levels.back().pixels[c], sum / (512.0 * 512.0), 5) << c;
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
