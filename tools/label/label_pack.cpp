// label-pack IN.ppm OUT: packs a binary PPM into the label's run-length format,
// rows bottom-up as the texture wants them.
#include <cstdio>
#include <fstream>

#include "PackedImageWriter.h"
#include "PpmFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: label-pack IN.ppm OUT\n");
        // Status 2 marks a wrong command line, 1 a file problem.
        return 2;
    }
    PpmImage image;
    if (!readPpm(argv[1], image)) {
        std::fprintf(stderr, "label-pack: %s is not a binary PPM with maxval 255\n", argv[1]);
        return 1;
    }
    // Has to come before packing: 65535 is the largest side that fits in 16 bits, and 65536 is
    // already refused.
    if (image.width > 65535 || image.height > 65535) {
        std::fprintf(stderr, "label-pack: %s is larger than 65535 pixels on a side\n", argv[1]);
        return 1;
    }
    const auto packed = packImage(image.width, image.height, flipRows(image.width, image.height, image.pixels));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    // A failed open leaves the stream in a failed state and write() then does nothing, so this one
    // test also reports a path that could not be opened.
    if (!out) {
        std::fprintf(stderr, "label-pack: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d x %d, %zu bytes packed\n", argv[2], image.width, image.height, packed.size());
    return 0;
}
