// The label picture in packed form, built into the program from the packed
// file of the build's language committed beside this header (the build turns
// it into a byte array).
#pragma once

#include <cstddef>

/// The packed bytes, header included.
extern const unsigned char labelPackedImage[];
/// How many bytes labelPackedImage holds.
extern const std::size_t labelPackedImageSize;
