// Compares two stills pixel by pixel: the share of pixels whose every channel is
// within 2 levels, how many are off by more than 8, and the largest difference.
// usage: compare_stills A.png B.png [--where]  (--where lists the pixels off by more than 8)
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool readPng(const char* path, png_image* image, std::vector<png_byte>* pixels) {
    std::memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(image, path)) return false;
    image->format = PNG_FORMAT_RGB;
    pixels->resize(PNG_IMAGE_SIZE(*image));
    return png_image_finish_read(image, nullptr, pixels->data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_stills A.png B.png [--where]\n");
        return 2;
    }
    png_image a, b;
    std::vector<png_byte> pa, pb;
    if (!readPng(argv[1], &a, &pa) || !readPng(argv[2], &b, &pb)) {
        std::fprintf(stderr, "compare_stills: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "compare_stills: sizes differ\n");
        return 2;
    }
    const bool where = argc > 3 && std::string(argv[3]) == "--where";
    const long total = static_cast<long>(a.width) * a.height;
    long within2 = 0, over8 = 0;
    int largest = 0;
    for (long i = 0; i < total; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(pa[i * 3 + c] - pb[i * 3 + c]));
        within2 += d <= 2;
        over8 += d > 8;
        largest = std::max(largest, d);
        if (where && d > 8)
            std::printf("  x %ld y %ld (from top): %d %d %d vs %d %d %d\n", i % a.width, i / a.width, pa[i * 3],
                        pa[i * 3 + 1], pa[i * 3 + 2], pb[i * 3], pb[i * 3 + 1], pb[i * 3 + 2]);
    }
    std::printf("%.4f %ld %d\n", 100.0 * within2 / total, over8, largest);
    return 0;
}
