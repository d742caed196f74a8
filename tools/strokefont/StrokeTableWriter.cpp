/*
 * Builds the text of a C++ source file in memory and returns it; nothing here touches a file. The
 * glyphs are walked three times, for one flat array of points, one of strips pointing into it and
 * one of glyphs pointing into the strips. The arrays refer to each other by running offsets, so
 * every walk has to take codes and strips in the same order. Floats are spelled so that they read
 * back unchanged.
 */
#include "StrokeTableWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// freeglut's notice, as its Debian source package records it (debian/copyright, installed as
// /usr/share/doc/libglut3.12/copyright): the glyphs are freeglut's and travel with it.
const char* const freeglutNotice[] = {
    "Copyright: (C) 1999-2000 Pawel W. Olszta. All Rights Reserved.",
    "License: MIT/X11",
    " Permission is hereby granted, free of charge, to any person obtaining a",
    " copy of this software and associated documentation files (the \"Software\"),",
    " to deal in the Software without restriction, including without limitation",
    " the rights to use, copy, modify, merge, publish, distribute, sublicense,",
    " and/or sell copies or substantial portions of the Software.",
    " .",
    " The above copyright notice and this permission notice shall be included in",
    " all copies or substantial portions of the Software.",
    " .",
    " THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR",
    " IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,",
    " FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL",
    " PAWEL W. OLSZTA BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY,",
    " WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF",
    " OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE",
    " SOFTWARE.",
    " .",
    " Except as contained in this notice, the name of Pawel W. Olszta shall not",
    " be used in advertising or otherwise to promote the sale, use or other",
    " dealings in this Software without prior written authorization from Pawel",
    " W. Olszta.",
};

const std::size_t lineLimit = 110;

// A code as a comment names it: the character itself when printable.
std::string codeName(int code) {
    std::string name = std::to_string(code);
    // The closing quote also matters for code 92: a backslash as the last character of a // line
    // would continue the comment onto the next one.
    if (code >= 32 && code < 127) name += std::string(" '") + static_cast<char>(code) + "'";
    return name;
}

// Items joined by ", " on lines of at most lineLimit columns, each line indented and ended with a comma.
void appendWrapped(std::string& out, const std::vector<std::string>& items) {
    // Each item brings its own leading space, so a size of 3 means a line without items.
    std::string line = "   ";
    for (const std::string& item : items) {
        // The two ones are the space before the item and the comma after it: at 95 columns an item
        // of 13 fits exactly at 110 and one of 14 wraps.
        if (line.size() > 3 && line.size() + 1 + item.size() + 1 > lineLimit) {
            out += line + "\n";
            line = "   ";
        }
        line += " " + item + ",";
    }
    if (line.size() > 3) out += line + "\n";
}

}  // namespace

std::string floatLiteral(float value) {
    // Fixed notation with as few decimals as read back exactly; exponents only for tiny values.
    auto readsBack = [value](const char* text) {
        const float read = std::strtof(text, nullptr);
        // == takes -0 and 0 for equal, so the sign is compared as well; -0 comes out as -0.0f.
        return read == value && std::signbit(read) == std::signbit(value);
    };
    char text[64] = "";
    bool found = false;
    // 100 is done at no decimals, -33.3333f at four. A value like 1e-20 still prints as zeros at
    // twelve and goes on to the second loop.
    for (int decimals = 0; decimals <= 12 && !found; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        found = readsBack(text);
    }
    // Nine significant digits identify any float, so a finite value is found by the end of this
    // loop.
    for (int digits = 1; digits <= 9 && !found; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        found = readsBack(text);
    }
    std::string literal = text;
    // The f suffix needs a point or an exponent before it: 100f is no C++ literal, 100.0f and
    // 1e-20f are.
    if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
    return literal + "f";
}

std::string strokeTableSource(const std::vector<CapturedGlyph>& glyphs, const std::string& freeglutVersion) {
    std::string out =
        "// GLUT's roman stroke font (GLUT_STROKE_ROMAN) as freeglut " + freeglutVersion +
        " draws it: for every character\n"
        "// code, the line strips glutStrokeCharacter draws, the advance it translates by afterwards and\n"
        "// glutStrokeWidth's width. Captured from the installed freeglut through OpenGL feedback mode by\n"
        "// tools/strokefont; regenerate with `cmake --build <build dir> --target regenerate-stroke-font`,\n"
        "// never by hand.\n"
        "//\n"
        "// The glyphs are freeglut's, under freeglut's MIT/X11 licence, whose notice its source package\n"
        "// records (debian/copyright, installed as /usr/share/doc/libglut3.12/copyright) as follows:\n"
        "//\n";
    for (const char* line : freeglutNotice) out += std::string("// ") + line + "\n";
    out += "\n#include \"gl/StrokeFont.h\"\n\nnamespace {\n\nconst StrokePoint points[] = {\n";
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        if (glyphs[code].strips.empty()) continue;
        out += "    // " + codeName(static_cast<int>(code)) + "\n";
        for (const std::vector<StrokePoint>& strip : glyphs[code].strips) {
            std::vector<std::string> items;
            for (const StrokePoint& p : strip)
                items.push_back("{" + floatLiteral(p.x) + ", " + floatLiteral(p.y) + "}");
            appendWrapped(out, items);
        }
    }
    out += "};\n\nconst StrokeStrip strips[] = {\n";
    // Offset of the next strip's first point. Strips of 5 and 3 points become {points + 0, 5} and
    // {points + 5, 3}, and the next starts at 8. Glyphs without strips add nothing, so skipping
    // them in both walks keeps the offsets right.
    std::size_t point = 0;
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        if (glyphs[code].strips.empty()) continue;
        out += "    // " + codeName(static_cast<int>(code)) + "\n";
        std::vector<std::string> items;
        for (const std::vector<StrokePoint>& strip : glyphs[code].strips) {
            items.push_back("{points + " + std::to_string(point) + ", " + std::to_string(strip.size()) + "}");
            point += strip.size();
        }
        appendWrapped(out, items);
    }
    out += "};\n\nconst StrokeGlyph glyphs[" + std::to_string(glyphs.size()) + "] = {\n";
    std::size_t strip = 0;
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        const CapturedGlyph& g = glyphs[code];
        const std::string strips = g.strips.empty() ? "nullptr" : "strips + " + std::to_string(strip);
        // The values are matched by position, so their order must follow the fields of
        // StrokeGlyph.
        out += "    {" + strips + ", " + std::to_string(g.strips.size()) + ", " + floatLiteral(g.advance) + ", " +
               std::to_string(g.width) + ", " + (g.drawn ? "true" : "false") + "},  // " +
               codeName(static_cast<int>(code)) + "\n";
        strip += g.strips.size();
    }
    // The lookup takes any unsigned char as an index, so the table needs all 256 entries. It
    // stands outside the unnamed namespace to be visible to other sources.
    out += "};\n\n}  // namespace\n\n"
           "const StrokeGlyph& strokeRomanGlyph(unsigned char code) { return glyphs[code]; }\n";
    return out;
}
