// Stroke-font text for the overlay. Sizes are uniform scale factors applied
// to the font's stroke units.
#pragma once

#include <string>

/// Draws the characters of a UTF-8 text at the current matrix; each advances it by its width.
/// Letters the font lacks are its base letter with accent strokes of ours (gl/AccentedLetters.h);
/// a character with no drawing shows as "?".
void drawStrokeString(void* font, std::string text);

/// Sum of glutStrokeWidth over the characters, in stroke units (an accented letter counts as its base).
double strokeStringWidth(void* font, std::string text);

/// One character, as drawStrokeString draws it.
void drawStrokeCharacter(void* font, char32_t c);
/// Its width in stroke units, as strokeStringWidth counts it.
int strokeCharacterWidth(void* font, char32_t c);

/// Draws text in GLUT_STROKE_ROMAN at (x, y) scaled by size * 0.2, leaving the matrix as it was.
void drawStrokeStringAt(double x, double y, double size, std::string text);

/// Decimal digits of a non-negative number, most significant first.
std::string decimalString(int value);
