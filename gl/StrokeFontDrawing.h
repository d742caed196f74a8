// Draws text in GLUT's roman stroke font from the table of gl/StrokeFont.h,
// call for call as glutStrokeCharacter does: for back ends with no GLUT.
#pragma once

#include <string>

/// One character as glutStrokeCharacter(GLUT_STROKE_ROMAN, code) draws it: each strip as
/// glBegin(GL_LINE_STRIP), one glVertex2f per point, glEnd; then glTranslatef(advance, 0, 0).
/// Codes without a glyph draw nothing and leave the matrix alone, as freeglut does.
void drawStrokeGlyph(unsigned char code);

/// The characters of a text one after the other, each moving the current matrix on by its advance.
void drawStrokeText(const std::string& text);
