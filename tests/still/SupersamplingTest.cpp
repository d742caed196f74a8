#include "still/Supersampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Supersampling::downsample;
using Supersampling::frameSizeError;
using Supersampling::toLinear;
using Supersampling::toSrgb;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A sample frame of (width * factor) x (height * factor) grey pixels, value(x, y) at sample (x, y).
Bytes greySamples(int width, int height, int factor, const std::function<int(int, int)>& value) {
    const int sw = width * factor;
    const int sh = height * factor;
    Bytes samples(static_cast<std::size_t>(sw) * sh * 3);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c) samples[(static_cast<std::size_t>(y) * sw + x) * 3 + c] =
                static_cast<std::uint8_t>(value(x, y));
    return samples;
}

int outGrey(const Bytes& out, int width, int x, int y) { return out[(static_cast<std::size_t>(y) * width + x) * 3]; }

}  // namespace

TEST(SupersamplingLight, EndsExactAndEveryValueRoundTrips) {
    EXPECT_EQ(toLinear(0), 0);
    EXPECT_EQ(toLinear(255), 65535);
    EXPECT_EQ(toSrgb(0), 0);
    EXPECT_EQ(toSrgb(65535), 255);
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(toSrgb(toLinear(static_cast<std::uint8_t>(v))), v);
        if (v > 0) {
            EXPECT_GT(toLinear(static_cast<std::uint8_t>(v)), toLinear(static_cast<std::uint8_t>(v - 1)));
        }
    }
    // Mid-grey in sRGB is about a fifth of the light, not half of it.
    EXPECT_NEAR(toLinear(128), 0.2158 * 65535, 20);
}

// Every 8-bit value, filled into whole blocks, comes out as itself at every factor.
TEST(SupersamplingFilter, UniformBlocksStayExact) {
    for (int factor = 2; factor <= Supersampling::maximumFactor; ++factor) {
        SCOPED_TRACE(factor);
        const Bytes samples = greySamples(16, 16, factor, [&](int x, int y) { return (y / factor) * 16 + x / factor; });
        const Bytes out = downsample(samples, 16, 16, factor);
        ASSERT_EQ(out.size(), 16u * 16 * 3);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(out[i * 3], i) << "pixel " << i;
    }
}

// One pixel over a hard edge: k of its 16 samples white, the rest black. The pixel
// grades from black to white in 17 distinct steps, with the light of k samples.
TEST(SupersamplingFilter, HardEdgeGivesGradedPixels) {
    int previous = -1;
    for (int k = 0; k <= 16; ++k) {
        SCOPED_TRACE(k);
        const Bytes samples = greySamples(1, 1, 4, [&](int x, int y) { return y * 4 + x < k ? 255 : 0; });
        const int grey = downsample(samples, 1, 1, 4)[0];
        EXPECT_GT(grey, previous);
        EXPECT_EQ(grey, toSrgb(static_cast<std::uint16_t>((k * 65535 + 8) / 16)));
        previous = grey;
    }
    EXPECT_EQ(previous, 255);
    // Half covered: half the light, sRGB 188 (averaging the sRGB values would give 128).
    const Bytes half = greySamples(1, 1, 2, [](int x, int) { return x == 0 ? 255 : 0; });
    EXPECT_EQ(downsample(half, 1, 1, 2)[0], 188);
}

// A diagonal edge across a frame: pixels the edge crosses are graded, all others stay
// black or white, and the grades are the same on every row of the edge.
TEST(SupersamplingFilter, DiagonalEdgeGradesOnlyTheCrossedPixels) {
    const int n = 8;
    const int factor = 3;
    const Bytes out = downsample(greySamples(n, n, factor, [](int x, int y) { return x > y ? 255 : 0; }), n, n, factor);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int grey = outGrey(out, n, x, y);
            if (x == y) {
                EXPECT_GT(grey, 0);
                EXPECT_LT(grey, 255);
                EXPECT_EQ(grey, outGrey(out, n, 0, 0));
            } else {
                EXPECT_EQ(grey, x > y ? 255 : 0);
            }
        }
}

// Each block goes to its own pixel and channel, in the same row order.
TEST(SupersamplingFilter, BlocksLandOnTheirPixelAndChannel) {
    const int width = 3;
    const int height = 2;
    const int factor = 2;
    const int sw = width * factor;
    Bytes samples(static_cast<std::size_t>(sw) * height * factor * 3);
    for (int y = 0; y < height * factor; ++y)
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c)
                samples[(static_cast<std::size_t>(y) * sw + x) * 3 + c] =
                    static_cast<std::uint8_t>(10 * ((y / factor) * width + x / factor) + c);
    const Bytes out = downsample(samples, width, height, factor);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(width) * height * 3);
    for (int p = 0; p < width * height; ++p)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(out[p * 3 + c], 10 * p + c) << "pixel " << p << " channel " << c;
}

TEST(SupersamplingFilter, FactorOneIsTheFrameItselfAndShortInputGivesNothing) {
    Bytes samples(4 * 3 * 3);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(downsample(samples, 4, 3, 1), samples);
    EXPECT_TRUE(downsample(samples, 4, 3, 2).empty());
}

TEST(SupersamplingSize, FramesPastTheDriverLimitAreRefused) {
    const struct {
        int width, height, factor, limit;
        bool fits;
    } cases[] = {
        {800, 600, 1, 16384, true},     {4096, 4096, 4, 16384, true},  {2048, 100, 4, 8192, true},
        {2049, 100, 4, 8192, false},    {100, 2049, 4, 8192, false},   {4096, 4096, 3, 8192, false},
        {1920, 1080, 2, 4096, true},    {1920, 1080, 3, 4096, false},  {1, 1, 4, 4, true},  {5000, 10, 1, 4096, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.factor << ", limit " << c.limit);
        EXPECT_EQ(frameSizeError(c.width, c.height, c.factor, c.limit).empty(), c.fits);
    }
    const std::string message = frameSizeError(4096, 2048, 4, 8192);
    EXPECT_NE(message.find("16384x8192"), std::string::npos) << message;
    EXPECT_NE(message.find("8192 pixels"), std::string::npos) << message;
    EXPECT_NE(message.find("2 at most"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}
