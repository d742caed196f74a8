/*
 * Adds up the table's rounded glyph widths byte by byte; empty text gives 0.
 */
#include "gl/StrokeFont.h"

int strokeRomanWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += strokeRomanGlyph(c).width;
    return width;
}
