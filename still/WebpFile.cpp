/*
 * Encodes one picture in a single libwebp call and passes the bytes to a file the caller has
 * opened. After success the caller still has to finish and publish that file; after a failed write
 * it is finished here.
 */
#include "still/WebpFile.h"

#include <webp/encode.h>

#include <algorithm>

#include "still/OutputFile.h"

bool encodeWebp(OutputFile& file, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
                int quality, std::string* error) {
    // WebP rows run top-down; OpenGL's run bottom-up.
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> topDown(rgbBottomUp.size());
    // With height 3, output row 0 takes input row 2 and row 2 takes row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgbBottomUp.data() + (height - 1 - y) * stride, stride, topDown.data() + y * stride);
    std::uint8_t* bytes = nullptr;
    const int stride32 = static_cast<int>(stride);
    const std::size_t size =
        quality < 0 ? WebPEncodeLosslessRGB(topDown.data(), width, height, stride32, &bytes)
                    : WebPEncodeRGB(topDown.data(), width, height, stride32, static_cast<float>(quality), &bytes);
    if (size == 0) {
        WebPFree(bytes);
        *error = "cannot encode the WebP image";
        return false;
    }
    const bool written = file.write(bytes, size);
    // Freed before the result is checked, so both outcomes release libwebp's buffer.
    WebPFree(bytes);
    if (!written) {
        file.finish(error);  // says why the write failed
        return false;
    }
    return true;
}
