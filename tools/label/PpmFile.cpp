/*
 * Writes and reads pictures as a short text header followed by raw RGB bytes, and reverses their
 * row order. Reading parses the header number by number and hands over the image only once every
 * pixel byte has arrived.
 */
#include "PpmFile.h"

#include <cctype>
#include <fstream>

bool writePpm(const std::string& path, const PpmImage& image) {
    // Binary mode keeps pixel bytes equal to a line feed from being translated on platforms that
    // do so.
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    return static_cast<bool>(out);
}

namespace {

// The next header number, skipping white space and comments.
bool readNumber(std::istream& in, int& value) {
    int ch = in.get();
    while (ch != EOF && (std::isspace(ch) || ch == '#')) {
        if (ch == '#')
            while (ch != EOF && ch != '\n') ch = in.get();
        ch = in.get();
    }
    if (ch == EOF || !std::isdigit(ch)) return false;
    value = 0;
    while (ch != EOF && std::isdigit(ch)) {
        // Tested before the next digit is added, so the value stays at most 1000009 and cannot
        // overflow an int.
        if (value > 100000) return false;
        value = value * 10 + (ch - '0');
        ch = in.get();
    }
    // No more may be skipped here: after maxval the pixels begin at once, and their first byte may
    // itself look like white space.
    return true;  // the single white space after the number is consumed
}

}  // namespace

bool readPpm(const std::string& path, PpmImage& image) {
    image = PpmImage();
    std::ifstream in(path, std::ios::binary);
    if (!in || in.get() != 'P' || in.get() != '6') return false;
    int width = 0, height = 0, maxval = 0;
    if (!readNumber(in, width) || !readNumber(in, height) || !readNumber(in, maxval) || maxval != 255) return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // A file cut short fails here, while image is still the empty one set at the start.
    if (in.gcount() != static_cast<std::streamsize>(pixels.size())) return false;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return true;
}

std::vector<std::uint8_t> flipRows(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // With height 3, row 0 goes to row 2 and row 1 stays. Flipping twice restores the input, which
    // must hold width * height * 3 bytes.
    for (int y = 0; y < height; ++y)
        std::copy(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, out.begin() + (height - 1 - y) * row);
    return out;
}
