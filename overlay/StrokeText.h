// Stroke-font text for the overlay. Sizes are uniform scale factors applied
// to the font's stroke units.
#pragma once

#include <string>

/// Draws the characters at the current matrix; each advances it by its width.
void drawStrokeString(void* font, std::string text);

/// Sum of glutStrokeWidth over the characters, in stroke units.
double strokeStringWidth(void* font, std::string text);

/// Draws text in GLUT_STROKE_ROMAN at (x, y) scaled by size * 0.2, leaving the matrix as it was.
void drawStrokeStringAt(double x, double y, double size, std::string text);

/// Decimal digits of a non-negative number, most significant first.
std::string decimalString(int value);
