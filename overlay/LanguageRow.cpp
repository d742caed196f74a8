#include "overlay/LanguageRow.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/StrokeText.h"
#include "texts/VisitorTexts.h"

namespace {

constexpr double pi = 3.141592653589793;

void disc(const Vector2& c, double r) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(c.x, c.y);
    for (int k = 0; k <= 32; ++k) glVertex2d(c.x + r * std::cos(2 * pi * k / 32), c.y + r * std::sin(2 * pi * k / 32));
    glEnd();
}

void circle(const Vector2& c, double r) {
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 32; ++k) glVertex2d(c.x + r * std::cos(2 * pi * k / 32), c.y + r * std::sin(2 * pi * k / 32));
    glEnd();
}

}  // namespace

LanguageRow::Box LanguageRow::panel(double spaceWidth, double spaceHeight) {
    Box b;
    b.right = spaceWidth - fromRight;
    b.top = spaceHeight - fromTop;
    b.left = b.right - 2 * padding - 2 * targetRadius - (languageCount - 1) * spacing;
    b.bottom = b.top - 2 * padding - 2 * targetRadius;
    return b;
}

Vector2 LanguageRow::centre(int k, double spaceWidth, double spaceHeight) {
    const Box b = panel(spaceWidth, spaceHeight);
    return {b.left + padding + targetRadius + k * spacing, b.top - padding - targetRadius};
}

int LanguageRow::codeAt(const Vector2& point, double spaceWidth, double spaceHeight) {
    for (int k = 0; k < languageCount; ++k) {
        const Vector2 d = point - centre(k, spaceWidth, spaceHeight);
        if (d.x * d.x + d.y * d.y < targetRadius * targetRadius) return k;
    }
    return -1;
}

void LanguageRow::draw(double spaceWidth, double spaceHeight) {
    const Box b = panel(spaceWidth, spaceHeight);
    // The same dark, nearly opaque panel as the title's, so the codes read over any model.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(9 / 255.0, 48 / 255.0, 75 / 255.0, 0.85);
    glRectd(b.left, b.bottom, b.right, b.top);
    glDisable(GL_BLEND);

    const int shown = languageIndex(visitorTexts().language);
    GLfloat previousWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    for (int k = 0; k < languageCount; ++k) {
        const Vector2 c = centre(k, spaceWidth, spaceHeight);
        const char* code = languageAt(k).language;
        glLineWidth(1);
        if (k == shown) {
            glColor3d(0.95, 0.95, 0.95);
            disc(c, targetRadius - 1);
        } else {
            glColor3d(0.55, 0.65, 0.72);
            circle(c, targetRadius - 1);
        }
        // The code centred on its target; stroke capitals stand 100 units high, small letters 66.7.
        const double width = strokeStringWidth(GLUT_STROKE_ROMAN, code) * textScale;
        glLineWidth(static_cast<GLfloat>(lineWidth));
        if (k == shown)
            glColor3d(9 / 255.0, 48 / 255.0, 75 / 255.0);
        else
            glColor3d(1, 1, 1);
        glPushMatrix();
        glTranslated(c.x - width / 2, c.y - 66.67 * textScale / 2, 0);
        glScaled(textScale, textScale, textScale);
        drawStrokeString(GLUT_STROKE_ROMAN, code);
        glPopMatrix();
    }
    glLineWidth(previousWidth);
}
