/*
 * Shrinks a frame drawn at factor times its size back to picture size, averaging in linear light
 * through two lookup tables. driverMaximumSide and frameSizeError tell beforehand whether the
 * large frame fits; readDownsampled then pulls it from the GL in bands and hands each one to
 * averageRows, which does the arithmetic. downsample runs the same averaging over samples already
 * in memory. Apart from the tables, built on first use, nothing is kept between calls.
 */
#include "still/Supersampling.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Sixteen bits keep the dark end apart: sRGB 1 becomes 20 here and 20 turns back into 1, where a
// linear scale of 0 to 255 would round it to 0.
constexpr double linearScale = 65535;

// The sRGB transfer curve and its inverse, on values 0 to 1.
double decodeSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double encodeSrgb(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }

const std::array<std::uint16_t, 256>& linearTable() {
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[v] = static_cast<std::uint16_t>(std::lround(decodeSrgb(v / 255.0) * linearScale));
        return t;
    }();
    return table;
}

// One entry for each 16-bit value, so an average indexes it directly and no pow runs per pixel.
const std::array<std::uint8_t, 65536>& srgbTable() {
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (int l = 0; l < 65536; ++l)
            t[l] = static_cast<std::uint8_t>(std::clamp<long>(std::lround(encodeSrgb(l / linearScale) * 255), 0, 255));
        return t;
    }();
    return table;
}

// Bytes of sample rows read back from the GL at a time, so that a large frame is
// never held whole.
constexpr std::size_t bandBytes = 8u << 20;

}  // namespace

namespace Supersampling {

std::uint16_t toLinear(std::uint8_t srgb) { return linearTable()[srgb]; }

std::uint8_t toSrgb(std::uint16_t linear) { return srgbTable()[linear]; }

// The caller sizes both buffers. The 32-bit sums have ample room: at factor 4 a channel adds up to
// at most 16 x 65535 = 1048560.
void averageRows(const std::uint8_t* samples, int width, int rows, int factor, std::uint8_t* out) {
    const std::array<std::uint16_t, 256>& linear = linearTable();
    const std::array<std::uint8_t, 65536>& srgb = srgbTable();
    const std::size_t rowValues = static_cast<std::size_t>(width) * 3;
    const std::size_t sampleRowBytes = rowValues * factor;
    const std::uint32_t count = static_cast<std::uint32_t>(factor) * factor;
    std::vector<std::uint32_t> sums(rowValues);
    for (int row = 0; row < rows; ++row) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = 0; sy < factor; ++sy) {
            const std::uint8_t* in = samples + (static_cast<std::size_t>(row) * factor + sy) * sampleRowBytes;
            for (int x = 0; x < width; ++x) {
                std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
                for (int sx = 0; sx < factor; ++sx, in += 3) {
                    sum[0] += linear[in[0]];
                    sum[1] += linear[in[1]];
                    sum[2] += linear[in[2]];
                }
            }
        }
        std::uint8_t* o = out + static_cast<std::size_t>(row) * rowValues;
        // Adding half of count rounds to nearest. At factor 2, two white and two black samples sum
        // to 131070, (131070 + 2) / 4 is 32768, and the table gives 188; averaging the bytes
        // themselves would give 128.
        for (std::size_t i = 0; i < rowValues; ++i) o[i] = srgb[(sums[i] + count / 2) / count];
    }
}

std::vector<std::uint8_t> downsample(const std::vector<std::uint8_t>& samples, int width, int height, int factor) {
    if (factor <= 1) return samples;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3);
    const std::size_t needed = out.size() * factor * factor;
    // Too few samples give an empty result, not a read past their end; surplus ones are ignored.
    if (samples.size() < needed) return {};
    averageRows(samples.data(), width, height, factor, out.data());
    return out;
}

std::string frameSizeError(int width, int height, int factor, int driverMaximumSide) {
    if (factor <= 1) return {};
    const long sampledWidth = static_cast<long>(width) * factor;
    const long sampledHeight = static_cast<long>(height) * factor;
    if (sampledWidth <= driverMaximumSide && sampledHeight <= driverMaximumSide) return {};
    const int largest = std::max(width, height);
    // The factor to suggest, from the longer side: 3000x2000 at 4 needs 12000, so a limit of 8192
    // gives 8192 / 3000 = 2. The outer max keeps it at 1 when even the plain picture is too large.
    const int fitting = std::max(1, driverMaximumSide / std::max(1, largest));
    return "--antialias " + std::to_string(factor) + " at " + std::to_string(width) + "x" + std::to_string(height) +
           " needs a " + std::to_string(sampledWidth) + "x" + std::to_string(sampledHeight) +
           " frame, past the GL driver's " + std::to_string(driverMaximumSide) + " pixels a side (at this size " +
           std::to_string(fitting) + " at most)";
}

int driverMaximumSide() {
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &renderbuffer);
    // GL writes two limits here, width and height. A query that fails leaves its zero, and
    // frameSizeError then refuses factors above 1.
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min<int>(renderbuffer, std::min(viewport[0], viewport[1]));
}

std::vector<std::uint8_t> readDownsampled(int width, int height, int factor) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3);
    const std::size_t sampleRowBytes = static_cast<std::size_t>(width) * factor * 3;
    // Counted in output rows, so no block straddles two bands. At width 1920 and factor 4 an
    // output row takes 92160 sample bytes, giving 91 rows a band; a row larger than bandBytes
    // still gets a band of its own.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, bandBytes / (sampleRowBytes * factor)));
    std::vector<std::uint8_t> band(sampleRowBytes * factor * std::min(bandRows, height));
    // averageRows expects unpadded rows. GL's default alignment of 4 would stretch a 30-byte row
    // to 32 and shift the rows after it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int row = 0; row < height; row += bandRows) {
        const int rows = std::min(bandRows, height - row);
        glReadPixels(0, row * factor, width * factor, rows * factor, GL_RGB, GL_UNSIGNED_BYTE, band.data());
        averageRows(band.data(), width, rows, factor, out.data() + static_cast<std::size_t>(row) * width * 3);
    }
    return out;
}

}  // namespace Supersampling
