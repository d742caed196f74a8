#include "PackedImageWriter.h"

#include <algorithm>
#include <cstring>

namespace {

bool samePixel(const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, 3) == 0; }

}  // namespace

std::vector<std::uint8_t> packImage(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(width >> 8));
    out.push_back(static_cast<std::uint8_t>(width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(height >> 8));
    out.push_back(static_cast<std::uint8_t>(height & 0xFF));
    const std::size_t total = std::min(static_cast<std::size_t>(width) * height, pixels.size() / 3);
    const std::uint8_t* p = pixels.data();

    // How many pixels from i on equal pixel i, at most 128.
    auto runLength = [&](std::size_t i) {
        std::size_t n = 1;
        while (n < 128 && i + n < total && samePixel(p + (i + n) * 3, p + i * 3)) ++n;
        return n;
    };

    // Greedy: a repeat as soon as two pixels agree (4 bytes for two pixels beats
    // 6 even when it splits a literal), otherwise a literal up to the next such pair.
    std::size_t i = 0;
    while (i < total) {
        const std::size_t run = runLength(i);
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run - 1));
            out.insert(out.end(), p + i * 3, p + i * 3 + 3);
            i += run;
            continue;
        }
        std::size_t n = 1;
        while (n < 128 && i + n < total && runLength(i + n) < 2) ++n;
        out.push_back(static_cast<std::uint8_t>(256 - n));
        out.insert(out.end(), p + i * 3, p + (i + n) * 3);
        i += n;
    }
    out.push_back(0);
    return out;
}
