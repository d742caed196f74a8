// LabelImage: the bottle label's picture, decoded from the run-length packed
// form in which the program carries it.
//
// Packed form: width and height as big-endian 16-bit numbers, then runs, each
// led by a control byte c: 0 ends the data; 1 ... 127 repeat the next RGB
// pixel c + 1 times; 128 ... 255 copy the next 256 - c RGB pixels. Rows run
// bottom-up, as OpenGL's texture rows do.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct LabelImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // width * height * 3 bytes, RGB, bottom row first
};

/// How a decode went, for callers that check their data.
struct PackedImageReport {
    std::size_t pixelsWritten = 0;  // pixels that runs filled (a cut run counts what fitted)
    bool ended = false;             // a 0 control byte was reached
    bool overflowed = false;        // some run reached past width * height pixels
    bool truncated = false;         // the data stopped inside a run or before its 0 byte
    std::size_t bytesRead = 0;      // bytes taken from the data, the 0 byte included
};

/// Decodes packed data of the given size. Never reads past size bytes nor writes past
/// width * height pixels: a run that would is cut, and pixels no run reached stay black.
/// Data shorter than its 4-byte header gives an empty image.
LabelImage decodePackedImage(const unsigned char* data, std::size_t size, PackedImageReport* report = nullptr);

/// The label of a language (its code; the default language's for a code the program lacks),
/// decoded from the packed picture built into the program.
const LabelImage& builtInLabelImage(const std::string& language);
/// The label of the language shown now.
const LabelImage& builtInLabelImage();
/// How many packed bytes the program carries for a language's label (0 for a code it lacks).
std::size_t packedLabelSize(const std::string& language);
