/*
 * Decodes in one pass: the lead byte sets the length and first bits, continuation bytes add six
 * bits each, and the finished code is checked before it is accepted.
 */
#include "gl/Utf8Text.h"

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        }
        // Length is still 0 for a byte that cannot lead, such as 0x80 or 0xC0; the size test keeps
        // the loop below inside the text.
        bool good = length > 0 && i + length <= n;
        for (int k = 1; good && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The bytes E0 80 80 decode to 0, below the 0x800 a three-byte form must reach, so they
        // are refused.
        good = good && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (good) {
            out.push_back(code);
            i += length;
        } else {
            out.push_back(replacementCharacter);
            // Skipping one byte only keeps a good character that follows: E2 41 gives a
            // replacement, then 'A'.
            ++i;
        }
    }
    return out;
}
