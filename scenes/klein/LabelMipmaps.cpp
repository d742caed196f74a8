#include "scenes/klein/LabelMipmaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The filter's reach either side of a texel's centre, in texels of the level made.
constexpr double reach = 2;

// Mitchell-Netravali's cubic with B = C = 1/3.
double mitchell(double x) {
    x = std::fabs(x);
    if (x < 1) return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
    if (x < 2) return (-7.0 / 3 * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
    return 0;
}

struct Tap {
    int index;
    float weight;
};

// For each of `to` texels along a side of `from` pixels: the pixels it takes and their
// weights (summing to 1), edges repeated.
std::vector<std::vector<Tap>> taps(int from, int to) {
    std::vector<std::vector<Tap>> all(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale;
        const int first = static_cast<int>(std::floor(centre - reach * scale));
        const int last = static_cast<int>(std::ceil(centre + reach * scale));
        std::vector<double> weights;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            weights.push_back(mitchell((j + 0.5 - centre) / scale));
            sum += weights.back();
        }
        std::vector<Tap>& row = all[static_cast<std::size_t>(i)];
        for (int j = first; j <= last; ++j) {
            const double w = weights[static_cast<std::size_t>(j - first)];
            if (w != 0) row.push_back({std::clamp(j, 0, from - 1), static_cast<float>(w / sum)});
        }
    }
    return all;
}

bool wellFormed(const LabelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height * 3;
}

// A level as unrounded values, so that rounding does not build up down the chain.
struct ExactImage {
    int width = 0;
    int height = 0;
    std::vector<float> values;  // width * height * 3
};

// The level below an image of width x height values (the stored picture's bytes or a level
// above as unrounded values): each side halved (rounded down, at least 1). Filtered one row
// of the new level at a time, along the columns and then along that row, so that nothing
// larger than the new level itself is held.
template <typename Value>
ExactImage halved(const Value* in, int width, int height) {
    ExactImage out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    const std::vector<std::vector<Tap>> across = taps(width, out.width), up = taps(height, out.height);
    const std::size_t inRow = static_cast<std::size_t>(width) * 3;
    std::vector<float> row(inRow);
    out.values.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (const Tap& t : up[static_cast<std::size_t>(y)]) {
            const Value* from = in + static_cast<std::size_t>(t.index) * inRow;
            for (std::size_t k = 0; k < inRow; ++k) row[k] += t.weight * static_cast<float>(from[k]);
        }
        float* to = &out.values[static_cast<std::size_t>(y) * out.width * 3];
        for (int x = 0; x < out.width; ++x, to += 3)
            for (const Tap& t : across[static_cast<std::size_t>(x)]) {
                const float* from = &row[static_cast<std::size_t>(t.index) * 3];
                for (int c = 0; c < 3; ++c) to[c] += t.weight * from[c];
            }
    }
    return out;
}

LabelImage stored(const ExactImage& in) {
    LabelImage out;
    out.width = in.width;
    out.height = in.height;
    out.pixels.resize(in.values.size());
    for (std::size_t k = 0; k < in.values.size(); ++k)
        out.pixels[k] = static_cast<unsigned char>(std::clamp(in.values[k], 0.0f, 255.0f) + 0.5f);  // to nearest
    return out;
}

}  // namespace

LabelImage mipmapLevel(const LabelImage& image, int level) {
    if (!wellFormed(image) || level < 0) return LabelImage{};
    if (level == 0) {
        LabelImage copy = image;
        copy.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
        return copy;
    }
    ExactImage e = halved(image.pixels.data(), image.width, image.height);
    for (int k = 1; k < level && (e.width > 1 || e.height > 1); ++k) e = halved(e.values.data(), e.width, e.height);
    return stored(e);
}

std::vector<LabelImage> mipmapLevels(const LabelImage& image) {
    std::vector<LabelImage> levels;
    if (!wellFormed(image)) return levels;
    levels.push_back(mipmapLevel(image, 0));
    if (image.width == 1 && image.height == 1) return levels;
    ExactImage e = halved(image.pixels.data(), image.width, image.height);
    levels.push_back(stored(e));
    while (e.width > 1 || e.height > 1) {
        e = halved(e.values.data(), e.width, e.height);
        levels.push_back(stored(e));
    }
    return levels;
}
