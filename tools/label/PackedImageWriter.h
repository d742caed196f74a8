// PackedImageWriter: run-length packs an RGB picture into the label format that
// the Klein bottle scenes decode (big-endian width and height, then runs led
// by a control byte: 1 ... 127 repeat one pixel c + 1 times, 128 ... 255 copy
// 256 - c pixels, 0 ends the data).
#pragma once

#include <cstdint>
#include <vector>

/// Packs width x height RGB pixels given in buffer order (bottom row first for the
/// label). Width and height must fit 16 bits and pixels must hold width * height * 3 bytes.
std::vector<std::uint8_t> packImage(int width, int height, const std::vector<std::uint8_t>& pixels);
