// glutStrokeCharacter and glutStrokeWidth for the roman font, from the committed
// glyph table, drawn call for call as freeglut draws them.
#include "gl/StrokeFont.h"
#include "gl/StrokeFontDrawing.h"
#include "gl/es2/FaceApi.h"

namespace vgl {

void glutStrokeCharacter(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character > 255) return;
    drawStrokeGlyph(static_cast<unsigned char>(character));
}

int glutStrokeWidth(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character > 255) return 0;
    return strokeRomanGlyph(static_cast<unsigned char>(character)).width;
}

}  // namespace vgl
