/*
 * Checks the C++ source text that strokeTableSource generates from 256 glyphs, indexed by
 * character code, and the float literals in it. The generated tables build on each other: all
 * points lie in one row, a strip is an offset into the points with a count, and a glyph is an
 * offset into the strips with a count. The tests search the text for expected pieces and do not
 * compile it.
 */
#include "StrokeTableWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Whole numbers keep one digit after the point, so 100 gives 100.0f, and negative zero keeps its
// sign. The tiny 1e-20f is the one case here written with an exponent.
TEST(FloatLiteral, FewestDecimalsInFixedNotation) {
    struct Case {
        float value;
        const char* literal;
    } cases[] = {
        {100.0f, "100.0f"}, {0.0f, "0.0f"}, {-0.0f, "-0.0f"}, {13.3819f, "13.3819f"}, {-33.3333f, "-33.3333f"},
        {104.762f, "104.762f"}, {0.5f, "0.5f"}, {119.048f, "119.048f"}, {1e-20f, "1e-20f"},
    };
    for (const Case& c : cases) EXPECT_EQ(floatLiteral(c.value), c.literal) << c.literal;
}

TEST(FloatLiteral, ReadsBackBitForBit) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach very small, very large and negative values alike, which random
        // decimals would hardly do.
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs have no literal. They are about one pattern in 256, so nearly all of
        // the 20000 are still tested.
        if (!std::isfinite(value)) continue;
        const std::string literal = floatLiteral(value);
        ASSERT_EQ(literal.back(), 'f');
        // strtof stops at the suffix f, so the literal can be passed as it is.
        const float read = std::strtof(literal.c_str(), nullptr);
        // Comparing the bytes tells -0.0f from 0.0f, which == would not.
        ASSERT_EQ(std::memcmp(&read, &value, sizeof value), 0) << literal;
    }
}

TEST(StrokeTableSource, SaysWhereTheGlyphsComeFromAndUnderWhichLicence) {
    const std::string source = strokeTableSource(std::vector<CapturedGlyph>(256), "3.4.0");
    for (const char* words : {"GLUT_STROKE_ROMAN", "freeglut 3.4.0", "tools/strokefont", "regenerate-stroke-font",
                              "MIT/X11", "Copyright: (C) 1999-2000 Pawel W. Olszta. All Rights Reserved.",
                              "Permission is hereby granted, free of charge",
                              "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND"})
        EXPECT_NE(source.find(words), std::string::npos) << words;
}

TEST(StrokeTableSource, StripsAndGlyphsPointIntoTheTablesBefore) {
    std::vector<CapturedGlyph> glyphs(256);
    glyphs[32].advance = 104.762f;
    glyphs[32].width = 105;
    glyphs[32].drawn = true;
    glyphs['L'].strips = {{{11.68f, 100}, {11.68f, 0}}, {{11.68f, 0}, {68.8229f, 0}}};
    glyphs['L'].advance = 71.3229f;
    glyphs['L'].width = 71;
    glyphs['L'].drawn = true;
    glyphs['\\'].strips = {{{0, 100}, {78.2067f, -33.3333f}, {1, 2}}};
    glyphs['\\'].advance = 78.2067f;
    glyphs['\\'].width = 78;
    glyphs['\\'].drawn = true;
    const std::string source = strokeTableSource(glyphs, "3.4.0");
    // The four points of 'L' take places 0 to 3, so the backslash's three begin at points + 4. The
    // two strips of 'L' likewise put the backslash's strip at strips + 2. Glyphs without strips
    // get a null pointer, whether they move the pen, like 32, or not, like 0.
    for (const char* line : {
             "    // 76 'L'\n    {11.68f, 100.0f}, {11.68f, 0.0f},\n    {11.68f, 0.0f}, {68.8229f, 0.0f},\n",
             "    // 92 '\\'\n    {0.0f, 100.0f}, {78.2067f, -33.3333f}, {1.0f, 2.0f},\n",
             "    // 76 'L'\n    {points + 0, 2}, {points + 2, 2},\n",
             "    // 92 '\\'\n    {points + 4, 3},\n",
             "    {nullptr, 0, 0.0f, 0, false},  // 0\n",
             "    {nullptr, 0, 104.762f, 105, true},  // 32 ' '\n",
             "    {strips + 0, 2, 71.3229f, 71, true},  // 76 'L'\n",
             "    {strips + 2, 1, 78.2067f, 78, true},  // 92 '\\'\n",
             "    {nullptr, 0, 0.0f, 0, false},  // 255\n",
         })
        EXPECT_NE(source.find(line), std::string::npos) << line;
}

TEST(StrokeTableSource, LongStripsWrapWithinTheLineLimit) {
    std::vector<CapturedGlyph> glyphs(256);
    glyphs['O'].strips.assign(1, {});
    // Forty points at roughly 20 characters each come to about 800, far beyond one line.
    for (int i = 0; i < 40; ++i) glyphs['O'].strips[0].push_back({-12.3456f + i, 98.7654f - i});
    glyphs['O'].drawn = true;
    const std::string source = strokeTableSource(glyphs, "3.4.0");
    std::size_t start = 0;
    int pointLines = 0;
    while (start < source.size()) {
        const std::size_t end = source.find('\n', start);
        const std::string line = source.substr(start, end - start);
        EXPECT_LE(line.size(), 110u) << line;
        // Counts lines that hold at least two points. The closing f before the brace keeps out the
        // lines of the strip table, whose entries end in a count.
        pointLines += line.rfind("    {", 0) == 0 && line.find("f}, {") != std::string::npos;
        start = end + 1;
    }
    // Guards the check above against passing because no line of points was recognised.
    EXPECT_GE(pointLines, 5);
}

}  // namespace
