#include "scenes/klein/LabelMipmaps.h"

#include <algorithm>
#include <array>
#include <cmath>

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

double decoded(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

const std::array<double, 256>& linearOf() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = decoded(v / 255.0);
        return t;
    }();
    return table;
}

// The stored value nearest a linear one: how many of the halfway points between stored
// values lie at or below it (the encoding rises with the value, so this is its rounding).
unsigned char storedOf(double linear) {
    static const std::array<double, 255> halfway = [] {
        std::array<double, 255> h{};
        for (int v = 0; v < 255; ++v) h[v] = decoded((v + 0.5) / 255.0);
        return h;
    }();
    return static_cast<unsigned char>(std::upper_bound(halfway.begin(), halfway.end(), linear) - halfway.begin());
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

struct LinearImage {
    int width = 0;
    int height = 0;
    std::vector<double> values;  // width * height * 3, linear light
};

// The image in linear light.
LinearImage linearImage(const LabelImage& image) {
    LinearImage out;
    out.width = image.width;
    out.height = image.height;
    out.values.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t k = 0; k < out.values.size(); ++k) out.values[k] = linearOf()[image.pixels[k]];
    return out;
}

// The next level of a linear image: each side halved (rounded down, at least 1).
LinearImage halved(const LinearImage& in) {
    LinearImage out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    const std::vector<std::vector<Tap>> across = taps(in.width, out.width), up = taps(in.height, out.height);
    // Along the rows first, then along the columns.
    std::vector<double> rows(static_cast<std::size_t>(out.width) * in.height * 3, 0.0);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double* to = &rows[(static_cast<std::size_t>(y) * out.width + x) * 3];
            for (const Tap& t : across[static_cast<std::size_t>(x)]) {
                const double* from = &in.values[(static_cast<std::size_t>(y) * in.width + t.index) * 3];
                for (int c = 0; c < 3; ++c) to[c] += t.weight * from[c];
            }
        }
    out.values.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0.0);
    for (int y = 0; y < out.height; ++y)
        for (const Tap& t : up[static_cast<std::size_t>(y)]) {
            const double* from = &rows[static_cast<std::size_t>(t.index) * out.width * 3];
            double* to = &out.values[static_cast<std::size_t>(y) * out.width * 3];
            for (int k = 0; k < out.width * 3; ++k) to[k] += t.weight * from[k];
        }
    return out;
}

LabelImage stored(const LinearImage& in) {
    LabelImage out;
    out.width = in.width;
    out.height = in.height;
    out.pixels.resize(in.values.size());
    for (std::size_t k = 0; k < in.values.size(); ++k) out.pixels[k] = storedOf(in.values[k]);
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
    LinearImage l = linearImage(image);
    for (int k = 0; k < level && (l.width > 1 || l.height > 1); ++k) l = halved(l);
    return stored(l);
}

std::vector<LabelImage> mipmapLevels(const LabelImage& image) {
    std::vector<LabelImage> levels;
    if (!wellFormed(image)) return levels;
    levels.push_back(mipmapLevel(image, 0));
    LinearImage l = linearImage(image);
    while (l.width > 1 || l.height > 1) {
        l = halved(l);
        levels.push_back(stored(l));
    }
    return levels;
}
