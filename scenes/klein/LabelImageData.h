// The label pictures in packed form, one per language, built into the program from
// the packed files committed beside this header (the build turns each into a byte
// array).
#pragma once

#include <cstddef>

/// The packed bytes of each language's picture, header included, and how many there are.
extern const unsigned char labelPackedImage_it[];
extern const std::size_t labelPackedImage_itSize;
extern const unsigned char labelPackedImage_en[];
extern const std::size_t labelPackedImage_enSize;
extern const unsigned char labelPackedImage_de[];
extern const std::size_t labelPackedImage_deSize;
extern const unsigned char labelPackedImage_fr[];
extern const std::size_t labelPackedImage_frSize;
extern const unsigned char labelPackedImage_es[];
extern const std::size_t labelPackedImage_esSize;
