// PpmFile: binary PPM (P6, maxval 255) reading and writing, the plain format
// in which the label picture passes from its generator to the packer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGB, top row first, as PPM stores it
};

/// Writes the image; false when the file cannot be written.
bool writePpm(const std::string& path, const PpmImage& image);

/// Reads a P6 file with maxval 255; false (and an empty image) for anything else.
bool readPpm(const std::string& path, PpmImage& image);

/// The same pixels with the rows in the opposite order (top-down <-> bottom-up).
std::vector<std::uint8_t> flipRows(int width, int height, const std::vector<std::uint8_t>& pixels);
