// Antialiasing by supersampling: a frame is drawn at N times its size and every
// N x N block of samples is averaged into one output pixel. The averaging is done
// in linear light, so that an edge pixel half covered by a white surface on
// black shows half the light (sRGB 188), as a camera or the eye would see it,
// and a thin line keeps the same brightness wherever it falls between pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Supersampling {

/// The largest factor: 4 x 4 samples a pixel.
constexpr int maximumFactor = 4;

/// An 8-bit sRGB value in linear light, 0 to 65535 (0 and 255 map to the ends exactly).
std::uint16_t toLinear(std::uint8_t srgb);
/// A linear-light value, 0 to 65535, as the nearest 8-bit sRGB value; toSrgb(toLinear(v)) == v.
std::uint8_t toSrgb(std::uint16_t linear);

/// Averages blocks of factor x factor RGB samples: `samples` holds rows * factor rows of
/// width * factor pixels (3 bytes each, no padding); `out` receives rows rows of width
/// pixels. Row order is kept (bottom-up in, bottom-up out).
void averageRows(const std::uint8_t* samples, int width, int rows, int factor, std::uint8_t* out);

/// The whole frame: samples of (width * factor) x (height * factor) pixels in, width x height out.
/// A factor of 1 returns the samples unchanged.
std::vector<std::uint8_t> downsample(const std::vector<std::uint8_t>& samples, int width, int height, int factor);

/// Empty when a width x height picture at this factor can be drawn in one frame no side
/// of which exceeds driverMaximumSide; otherwise why not, as a message for the user. A
/// factor of 1 is never refused here: the plain frame's own check speaks for it, as ever.
std::string frameSizeError(int width, int height, int factor, int driverMaximumSide);

/// The largest side of a frame the current GL context renders offscreen and into a
/// viewport (the smaller of GL_MAX_RENDERBUFFER_SIZE and GL_MAX_VIEWPORT_DIMS). Needs
/// a current GL context.
int driverMaximumSide();

/// Reads the currently bound frame of (width * factor) x (height * factor) pixels back
/// a band of rows at a time and averages it down to width x height RGB pixels, rows
/// bottom-up; the full-size frame is never held in memory. Needs a current GL context.
std::vector<std::uint8_t> readDownsampled(int width, int height, int factor);

}  // namespace Supersampling
