/*
 * Expands the packed label pictures into RGB pixels and keeps one decoded image per language. The
 * decoder walks the runs with a read position and a count of pixels written, and it bounds each
 * copy by both the data left and the pixels left. Language lookups turn a code into an index that
 * the packed table and the image cache share, so a picture is unpacked on its first request and
 * handed out by reference afterwards.
 */
#include "scenes/klein/LabelImage.h"

#include <algorithm>
#include <cstring>

#include "scenes/klein/LabelImageData.h"
#include "texts/VisitorTexts.h"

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
    // Zero filling up front is what leaves pixels black when the runs end early.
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
            // A control byte of 5 asks for 6 pixels; with 4 left, 4 are written and the overflow
            // is flagged. Decoding then goes on with nothing more to fill, so the end byte can
            // still be found.
            const std::size_t count = std::min<std::size_t>(c + 1, total - written);
            if (count < c + 1u) r.overflowed = true;
            for (std::size_t k = 0; k < count; ++k, ++written) std::memcpy(out + written * 3, data + at, 3);
            at += 3;
        } else {
            // Control byte 254 means 2 literal pixels, 128 means 128.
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

namespace {

struct PackedLabel {
    const char* language;
    const unsigned char* data;
    std::size_t size;
};

// In the order of the languages' places (languageAt).
const PackedLabel packedLabels[languageCount] = {
    {"it", labelPackedImage_it, labelPackedImage_itSize}, {"en", labelPackedImage_en, labelPackedImage_enSize},
    {"de", labelPackedImage_de, labelPackedImage_deSize}, {"fr", labelPackedImage_fr, labelPackedImage_frSize},
    {"es", labelPackedImage_es, labelPackedImage_esSize},
};

}  // namespace

std::size_t packedLabelSize(const std::string& language) {
    const int i = languageIndex(language);
    return i < 0 ? 0 : packedLabels[i].size;
}

const LabelImage& builtInLabelImage(const std::string& language) {
    // Each decoded the first time its language is shown, then kept.
    static LabelImage images[languageCount];
    static bool decoded[languageCount] = {};
    int i = languageIndex(language);
    // Only an unknown code gets here. The default language must have an index itself, because i is
    // used as a subscript from now on.
    if (i < 0) i = languageIndex(defaultVisitorTexts().language);
    if (!decoded[i]) {
        images[i] = decodePackedImage(packedLabels[i].data, packedLabels[i].size);
        decoded[i] = true;
    }
    return images[i];
}

const LabelImage& builtInLabelImage() { return builtInLabelImage(visitorTexts().language); }
