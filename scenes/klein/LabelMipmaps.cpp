#include "scenes/klein/LabelMipmaps.h"

#include <algorithm>

namespace {

// The source rows (or columns) that fold into target row (or column) i of a side halved
// from `from` pixels to `to`: 2i and 2i + 1, and 2i + 2 too for the last of an odd side.
void span(int i, int from, int to, int* first, int* last) {
    if (from == 1) {
        *first = *last = 0;
        return;
    }
    *first = 2 * i;
    *last = (i == to - 1) ? from - 1 : 2 * i + 1;
}

}  // namespace

LabelImage halvedImage(const LabelImage& image) {
    LabelImage out;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3)
        return out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        int y0 = 0, y1 = 0;
        span(y, image.height, out.height, &y0, &y1);
        for (int x = 0; x < out.width; ++x) {
            int x0 = 0, x1 = 0;
            span(x, image.width, out.width, &x0, &x1);
            const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx)
                        sum += image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 3 + c];
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

std::vector<LabelImage> mipmapLevels(const LabelImage& image) {
    std::vector<LabelImage> levels;
    if (image.width <= 0 || image.height <= 0) return levels;
    levels.push_back(image);
    while (levels.back().width > 1 || levels.back().height > 1) {
        LabelImage next = halvedImage(levels.back());
        if (next.width == 0) break;
        levels.push_back(std::move(next));
    }
    return levels;
}
