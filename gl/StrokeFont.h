// GLUT's roman stroke font as data, for drawing text where there is no GLUT:
// every glyph of the installed freeglut's GLUT_STROKE_ROMAN as the line strips
// glutStrokeCharacter draws and the advance it leaves on the matrix. The table
// (gl/StrokeFontData.cpp) is captured from freeglut by tools/strokefont. No GL here.
#pragma once

#include <string>

/// A point of a glyph in the font's units: capitals stand 100 high on the baseline y = 0,
/// descenders reach down to -33.3.
struct StrokePoint {
    float x;
    float y;
};

/// One line strip of a glyph: what glutStrokeCharacter draws between one
/// glBegin(GL_LINE_STRIP) and its glEnd, one glVertex2f per point.
struct StrokeStrip {
    const StrokePoint* points;
    int pointCount;
};

/// One character code of the font.
struct StrokeGlyph {
    const StrokeStrip* strips;  // null when there are none
    int stripCount;
    float advance;  // glutStrokeCharacter's glTranslatef(advance, 0, 0) after the strips
    int width;      // glutStrokeWidth's answer: the advance rounded to the nearest unit
    bool drawn;     // false for the codes freeglut has no glyph for: it draws nothing and leaves the matrix alone
};

/// The glyph of a character code (all 256 codes have an entry).
const StrokeGlyph& strokeRomanGlyph(unsigned char code);

/// The width of a text as the sum of glutStrokeWidth over its characters.
int strokeRomanWidth(const std::string& text);
