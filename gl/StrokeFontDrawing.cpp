/*
 * Replays glyphs from the font table as immediate-mode lines, placed by the current matrix alone.
 */
#include "gl/StrokeFontDrawing.h"

#include "gl/GlFace.h"

#include "gl/StrokeFont.h"

void drawStrokeGlyph(unsigned char code) {
    const StrokeGlyph& glyph = strokeRomanGlyph(code);
    if (!glyph.drawn) return;
    for (int s = 0; s < glyph.stripCount; ++s) {
        const StrokeStrip& strip = glyph.strips[s];
        glBegin(GL_LINE_STRIP);
        for (int p = 0; p < strip.pointCount; ++p) glVertex2f(strip.points[p].x, strip.points[p].y);
        glEnd();
    }
    glTranslatef(glyph.advance, 0, 0);
}

void drawStrokeText(const std::string& text) {
    // Codes are single bytes, not UTF-8 characters, and the matrix is left past the last glyph.
    for (unsigned char c : text) drawStrokeGlyph(c);
}
