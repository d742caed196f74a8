// WebP encoding of one frame read back from OpenGL, for a still or a numbered frame
// whose name ends in .webp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

/// Encodes RGB rows (bottom-up, as OpenGL reads them) as one WebP image into an opened
/// file, lossless when quality is -1, else lossy at quality 0 to 100; false and a
/// one-line message (the write's own cause when writing failed).
bool encodeWebp(OutputFile& file, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
                int quality, std::string* error);
