/*
 * Draws and measures UTF-8 text one decoded character at a time. Both sides make the same
 * three-way choice between the font, the accented letters and the question mark, and must stay in
 * step, or measured widths would no longer fit the drawn text. Drawing carries the pen position in
 * the current matrix, which each character moves on by its width.
 */
#include "overlay/StrokeText.h"

#include "gl/GlFace.h"

#include "gl/AccentedLetters.h"
#include "gl/Utf8Text.h"

namespace {

// What stands in for a character neither the font nor our letters have.
constexpr unsigned char missingCharacter = '?';

}  // namespace

void drawStrokeCharacter(void* font, char32_t c) {
    LetterStrokes letter;
    if (c < 0x80) {
        glutStrokeCharacter(font, static_cast<int>(c));
    } else if (letterStrokes(c, &letter)) {
        // Our strokes go down as the font's own do, one line strip at a time.
        for (const auto& strip : letter.strips) {
            glBegin(GL_LINE_STRIP);
            for (const StrokePoint& p : strip) glVertex2f(p.x, p.y);
            glEnd();
        }
        // The base letter comes after the accents because drawing it moves the matrix on; a letter
        // without a base has to make that move itself.
        if (letter.base)
            glutStrokeCharacter(font, letter.base);
        else
            glTranslatef(letter.advance, 0, 0);
    } else {
        glutStrokeCharacter(font, missingCharacter);
    }
}

int strokeCharacterWidth(void* font, char32_t c) {
    LetterStrokes letter;
    if (c < 0x80) return glutStrokeWidth(font, static_cast<int>(c));
    if (letterStrokes(c, &letter)) return letter.width;
    return glutStrokeWidth(font, missingCharacter);
}

void drawStrokeString(void* font, std::string text) {
    for (char32_t c : decodeUtf8(text)) drawStrokeCharacter(font, c);
}

double strokeStringWidth(void* font, std::string text) {
    double width = 0;
    for (char32_t c : decodeUtf8(text)) width += strokeCharacterWidth(font, c);
    return width;
}

void drawStrokeStringAt(double x, double y, double size, std::string text) {
    // Undoes both the scaling and the movement left by the characters.
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size * 0.2, size * 0.2, size * 0.2);
    drawStrokeString(GLUT_STROKE_ROMAN, std::move(text));
    glPopMatrix();
}

std::string decimalString(int value) {
    // Zero needs its own answer, since the loop would give it no digits.
    if (value <= 0) return "0";
    std::string digits;
    // For 305 the digits arrive as 5, 0, 3, each put in front of the last.
    for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    return digits;
}
