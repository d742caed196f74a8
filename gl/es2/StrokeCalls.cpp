// glutStrokeCharacter and glutStrokeWidth for the roman font, drawn from the
// committed glyph table as freeglut draws them: a line strip per stroke, then the
// advance as a translation.
#include "gl/StrokeFont.h"
#include "gl/es2/Backend.h"

namespace vgl {

void glutStrokeCharacter(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character > 255) return;
    const StrokeGlyph& glyph = strokeRomanGlyph(static_cast<unsigned char>(character));
    if (!glyph.drawn) return;
    Backend& backend = Backend::instance();
    for (int s = 0; s < glyph.stripCount; ++s) {
        const StrokeStrip& strip = glyph.strips[s];
        backend.begin(GL_LINE_STRIP);
        for (int p = 0; p < strip.pointCount; ++p) backend.vertex(strip.points[p].x, strip.points[p].y, 0);
        backend.end();
    }
    backend.translate(glyph.advance, 0, 0);
}

int glutStrokeWidth(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character > 255) return 0;
    return strokeRomanGlyph(static_cast<unsigned char>(character)).width;
}

}  // namespace vgl
