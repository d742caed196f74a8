#include "scenes/klein/LabelImage.h"

#include <algorithm>
#include <cstring>

#include "scenes/klein/LabelImageData.h"

LabelImage decodePackedImage(const unsigned char* data, std::size_t size, PackedImageReport* report) {
    PackedImageReport local;
    PackedImageReport& r = report ? *report : local;
    r = PackedImageReport();
    LabelImage image;
    if (!data || size < 4) {
        r.truncated = true;
        r.bytesRead = data ? size : 0;
        return image;
    }
    image.width = data[0] * 256 + data[1];
    image.height = data[2] * 256 + data[3];
    const std::size_t total = static_cast<std::size_t>(image.width) * image.height;
    image.pixels.assign(total * 3, 0);
    unsigned char* out = image.pixels.data();

    std::size_t at = 4;
    std::size_t written = 0;
    for (;;) {
        if (at >= size) {
            r.truncated = true;
            break;
        }
        const unsigned c = data[at++];
        if (c == 0) {
            r.ended = true;
            break;
        }
        if (c < 128) {
            if (size - at < 3) {
                r.truncated = true;
                break;
            }
            const std::size_t count = std::min<std::size_t>(c + 1, total - written);
            if (count < c + 1u) r.overflowed = true;
            for (std::size_t k = 0; k < count; ++k, ++written) std::memcpy(out + written * 3, data + at, 3);
            at += 3;
        } else {
            const std::size_t wanted = 256 - c;
            // A literal cut short by the end of the data still delivers its whole pixels.
            const std::size_t available = std::min(wanted, (size - at) / 3);
            const std::size_t count = std::min(available, total - written);
            if (count < available) r.overflowed = true;
            std::memcpy(out + written * 3, data + at, count * 3);
            written += count;
            if (available < wanted) {
                r.truncated = true;
                break;
            }
            at += wanted * 3;
        }
    }
    r.pixelsWritten = written;
    r.bytesRead = r.truncated ? size : at;
    return image;
}

const LabelImage& builtInLabelImage() {
    static const LabelImage image = decodePackedImage(labelPackedImage, labelPackedImageSize);
    return image;
}
