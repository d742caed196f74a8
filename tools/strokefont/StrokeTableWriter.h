// Writes the captured glyphs of GLUT's roman stroke font as the C++ source of
// gl/StrokeFontData.cpp, the table behind gl/StrokeFont.h.
#pragma once

#include <string>
#include <vector>

#include "CapturedGlyph.h"

/// A C++ float literal that reads back as exactly this value, in fixed notation with the fewest
/// decimals that do ("100.0f", "-33.3333f"); tiny values take an exponent.
std::string floatLiteral(float value);

/// The whole source file for the 256 glyphs of codes 0 to 255, saying in its header that they
/// come from freeglut of the given version ("3.4.0") and under which licence.
std::string strokeTableSource(const std::vector<CapturedGlyph>& glyphs, const std::string& freeglutVersion);
