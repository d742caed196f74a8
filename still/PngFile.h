// PNG encoding of frames read back from OpenGL, into an OutputFile or a named file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

/// Encodes RGB rows (bottom-up, as OpenGL reads them) as a PNG into an opened file;
/// false and a one-line message (the write's own cause when writing failed).
bool encodePng(OutputFile& file, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
               std::string* error);

/// Writes a PNG to path through OutputFile (never a partial file, never a replaced link
/// or device); false and a message on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
              std::string* error);
