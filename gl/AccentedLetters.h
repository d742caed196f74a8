// The letters of Italian, English, German, French and Spanish that GLUT's roman
// stroke font lacks (it has ASCII only), built from the font's own base letter and
// accent strokes of ours in the font's units and proportions: an accent sits over
// the middle of its letter, as high above a small letter's x-height (66.7) or a
// capital's top (100) as the font's own dot of the i sits, and is drawn as line
// strips like every stroke of the font. No GL here: the overlay's text routines draw
// what this gives.
#pragma once

#include <vector>

#include "gl/StrokeFont.h"

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Tilde, Cedilla };

/// One letter the font lacks, as its base letter and accent.
struct AccentedLetter {
    char32_t code;
    char base;  // the ASCII letter underneath
    Accent accent;
};

/// Every accented letter there is a drawing for (á à â ä ã é è ê ë í ì î ï ó ò ô ö õ ú ù û ü
/// ñ ç, their capitals), in code order; ß is drawn whole and is not among them.
const std::vector<AccentedLetter>& accentedLetters();

/// How to draw one character the font lacks: our strips from the character's origin, then the
/// base glyph of the font as glutStrokeCharacter draws it, which moves the matrix on by its
/// advance; with no base glyph, a move by advance after the strips.
struct LetterStrokes {
    std::vector<std::vector<StrokePoint>> strips;  // in font units, each one GL_LINE_STRIP
    unsigned char base = 0;  // the font's glyph drawn after the strips; 0: none
    float advance = 0;       // the move after the strips when there is no base glyph
    int width = 0;           // the character's width in a text's width, as glutStrokeWidth counts
};

/// The drawing of a character the font lacks; false for characters with none (ASCII
/// included: the font draws those itself).
bool letterStrokes(char32_t code, LetterStrokes* out);

/// The strips of one accent over (or, the cedilla, under) a letter whose middle is at x = centre,
/// for a small letter or a capital.
std::vector<std::vector<StrokePoint>> accentStrips(Accent accent, float centre, bool capital);
