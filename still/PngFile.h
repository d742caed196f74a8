// PNG encoding of frames read back from OpenGL, into an OutputFile or a named file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

/// What a PNG carries beside its pixels.
struct PngDetails {
    int channels = 3;  // 3: RGB; 4: RGBA, alpha not premultiplied
    int dpi = 0;       // pixels per inch for the pHYs chunk; 0 writes none
};

/// Encodes rows (bottom-up, as OpenGL reads them) as a PNG into an opened file, marked
/// as sRGB (the sRGB chunk, with the gAMA and cHRM that stand for it); false and a
/// one-line message (the write's own cause when writing failed).
bool encodePng(OutputFile& file, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
               std::string* error, const PngDetails& details = PngDetails());

/// Writes a PNG to path through OutputFile (never a partial file, never a replaced link
/// or device); false and a message on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
              std::string* error);
