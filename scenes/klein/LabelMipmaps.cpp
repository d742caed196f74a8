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
    double weight;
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
        double sum = 0;
        std::vector<Tap>& row = all[static_cast<std::size_t>(i)];
        for (int j = first; j <= last; ++j) {
            const double w = mitchell((j + 0.5 - centre) / scale);
            if (w == 0) continue;
            row.push_back({std::clamp(j, 0, from - 1), w});
            sum += w;
        }
        for (Tap& t : row) t.weight /= sum;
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
    std::vector<double> values;  // width * height * 3
};

ExactImage exactImage(const LabelImage& image) {
    ExactImage out;
    out.width = image.width;
    out.height = image.height;
    out.values.assign(image.pixels.begin(),
                      image.pixels.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 3);
    return out;
}

// The next level: each side halved (rounded down, at least 1).
ExactImage halved(const ExactImage& in) {
    ExactImage out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    const std::vector<std::vector<Tap>> across = taps(in.width, out.width), up = taps(in.height, out.height);
    // Along the columns first, whole rows at a time, then along the rows.
    const std::size_t inRow = static_cast<std::size_t>(in.width) * 3;
    std::vector<double> columns(inRow * out.height, 0.0);
    for (int y = 0; y < out.height; ++y)
        for (const Tap& t : up[static_cast<std::size_t>(y)]) {
            const double* from = &in.values[static_cast<std::size_t>(t.index) * inRow];
            double* to = &columns[static_cast<std::size_t>(y) * inRow];
            for (std::size_t k = 0; k < inRow; ++k) to[k] += t.weight * from[k];
        }
    out.values.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0.0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double* to = &out.values[(static_cast<std::size_t>(y) * out.width + x) * 3];
            const double* row = &columns[static_cast<std::size_t>(y) * inRow];
            for (const Tap& t : across[static_cast<std::size_t>(x)]) {
                const double* from = row + static_cast<std::size_t>(t.index) * 3;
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
        out.pixels[k] = static_cast<unsigned char>(std::clamp(in.values[k], 0.0, 255.0) + 0.5);  // to nearest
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
    ExactImage e = exactImage(image);
    for (int k = 0; k < level && (e.width > 1 || e.height > 1); ++k) e = halved(e);
    return stored(e);
}

std::vector<LabelImage> mipmapLevels(const LabelImage& image) {
    std::vector<LabelImage> levels;
    if (!wellFormed(image)) return levels;
    levels.push_back(mipmapLevel(image, 0));
    ExactImage e = exactImage(image);
    while (e.width > 1 || e.height > 1) {
        e = halved(e);
        levels.push_back(stored(e));
    }
    return levels;
}
