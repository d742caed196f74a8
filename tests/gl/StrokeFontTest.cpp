/*
 * Checks the stroke font's table as plain data, without drawing. Loops over the character codes
 * test what holds for whole ranges: which codes have a glyph, how the width follows from the
 * advance, and where points may lie. A few known glyphs and text widths then pin down actual
 * values.
 */
#include "gl/StrokeFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string describe(int code) {
    std::string out = "character " + std::to_string(code);
    if (code > 32 && code < 127) out += std::string(" '") + static_cast<char>(code) + "'";
    return out;
}

TEST(StrokeFont, EveryPrintableCharacterHasAGlyph) {
    for (int code = 32; code < 127; ++code) {
        const StrokeGlyph& glyph = strokeRomanGlyph(static_cast<unsigned char>(code));
        EXPECT_TRUE(glyph.drawn) << describe(code);
        EXPECT_GT(glyph.advance, 10) << describe(code);
        // The space only moves on.
        if (code == 32) EXPECT_EQ(glyph.stripCount, 0);
        else EXPECT_GT(glyph.stripCount, 0) << describe(code);
    }
}

TEST(StrokeFont, ControlAndUpperCodesDrawNothing) {
    // freeglut has glyphs for 32 to 127 only; the others neither draw nor move.
    for (int code = 0; code < 256; ++code) {
        // Code 127 is left out here and in the printable test: it has a glyph but is not
        // printable, so only the loops over all 256 codes cover it.
        if (code >= 32 && code <= 127) continue;
        const StrokeGlyph& glyph = strokeRomanGlyph(static_cast<unsigned char>(code));
        EXPECT_FALSE(glyph.drawn) << describe(code);
        EXPECT_EQ(glyph.stripCount, 0) << describe(code);
        // A null pointer is harmless to loops that run up to stripCount, which is 0 here.
        EXPECT_EQ(glyph.strips, nullptr) << describe(code);
        EXPECT_EQ(glyph.advance, 0) << describe(code);
        EXPECT_EQ(glyph.width, 0) << describe(code);
    }
}

TEST(StrokeFont, WidthIsTheAdvanceRounded) {
    for (int code = 0; code < 256; ++code) {
        const StrokeGlyph& glyph = strokeRomanGlyph(static_cast<unsigned char>(code));
        // Halves round up: the space's 104.762 becomes 105.262 and then 105, and an advance of 0
        // stays 0.
        EXPECT_EQ(glyph.width, static_cast<int>(std::floor(glyph.advance + 0.5f))) << describe(code);
    }
}

TEST(StrokeFont, StripsAreLinesOfFinitePointsInTheFontsBox) {
    for (int code = 0; code < 256; ++code) {
        const StrokeGlyph& glyph = strokeRomanGlyph(static_cast<unsigned char>(code));
        for (int s = 0; s < glyph.stripCount; ++s) {
            const StrokeStrip& strip = glyph.strips[s];
            // A single point would make no line segment.
            EXPECT_GE(strip.pointCount, 2) << describe(code) << ", strip " << s;
            for (int p = 0; p < strip.pointCount; ++p) {
                const StrokePoint& point = strip.points[p];
                // Descenders reach -33.3, brackets 119.0; a glyph keeps within its advance, but for
                // the underscore's and the j's ends, 1.66 to the left of the origin.
                EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << describe(code);
                EXPECT_GE(point.y, -34) << describe(code);
                EXPECT_LE(point.y, 120) << describe(code);
                EXPECT_GE(point.x, -2) << describe(code);
                EXPECT_LE(point.x, glyph.advance + 0.5f) << describe(code);
            }
        }
    }
}

TEST(StrokeFont, GlyphsAsFreeglutDrawsThem) {
    // A few glyphs as captured: the L's two strips meet at its corner, the O is one closed strip.
    const StrokeGlyph& l = strokeRomanGlyph('L');
    // The counts are asserted before any strip is indexed.
    ASSERT_EQ(l.stripCount, 2);
    EXPECT_EQ(l.strips[0].pointCount, 2);
    EXPECT_EQ(l.strips[1].pointCount, 2);
    EXPECT_EQ(l.strips[0].points[1].x, l.strips[1].points[0].x);
    EXPECT_EQ(l.strips[0].points[1].y, l.strips[1].points[0].y);
    const StrokeGlyph& o = strokeRomanGlyph('O');
    ASSERT_EQ(o.stripCount, 1);
    const StrokeStrip& ring = o.strips[0];
    EXPECT_EQ(ring.points[0].x, ring.points[ring.pointCount - 1].x);
    EXPECT_EQ(ring.points[0].y, ring.points[ring.pointCount - 1].y);
    EXPECT_EQ(strokeRomanGlyph('!').stripCount, 2);
    // The f suffix matters: as a double, 104.762 would differ from the stored float and the exact
    // comparison would fail.
    EXPECT_EQ(strokeRomanGlyph(' ').advance, 104.762f);
}

TEST(StrokeFont, TextWidthSumsTheWidths) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"", 0}, {"A", 80}, {"Ai A", 80 + 29 + 105 + 80}, {"255", 78 + 78 + 78}, {"A\x01\xe9", 80},
    };
    for (const Case& c : cases) EXPECT_EQ(strokeRomanWidth(c.text), c.width) << c.text;
}

}  // namespace
