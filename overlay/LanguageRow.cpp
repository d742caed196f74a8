#include "overlay/LanguageRow.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "overlay/OverlayScale.h"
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

// A row of scale s in a space W x H is the row of scale 1 in a space W/s x H/s, enlarged s
// times about the origin: the top right corner stays where it is.
LanguageRow::Box LanguageRow::panel(double spaceWidth, double spaceHeight, double scale) {
    Box b;
    b.right = spaceWidth - fromRight * scale;
    b.top = spaceHeight - fromTop * scale;
    b.left = b.right - (2 * padding + 2 * targetRadius + (languageCount - 1) * spacing) * scale;
    b.bottom = b.top - (2 * padding + 2 * targetRadius) * scale;
    return b;
}

Vector2 LanguageRow::centre(int k, double spaceWidth, double spaceHeight, double scale) {
    const Box b = panel(spaceWidth, spaceHeight, scale);
    return {b.left + (padding + targetRadius + k * spacing) * scale, b.top - (padding + targetRadius) * scale};
}

int LanguageRow::codeAt(const Vector2& point, double spaceWidth, double spaceHeight, double scale) {
    const double r = targetRadius * scale;
    for (int k = 0; k < languageCount; ++k) {
        const Vector2 d = point - centre(k, spaceWidth, spaceHeight, scale);
        if (d.x * d.x + d.y * d.y < r * r) return k;
    }
    return -1;
}

void LanguageRow::draw(double spaceWidth, double spaceHeight, double scale) {
    if (!(scale > 0)) return;
    // Drawn as the row of scale 1 in the shrunk space, enlarged about the origin.
    glPushMatrix();
    glScaled(scale, scale, 1);
    spaceWidth /= scale;
    spaceHeight /= scale;
    const double pixelsPerUnit = OverlayScale::pixelsPerUnit() * scale;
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
        glLineWidth(static_cast<GLfloat>(std::max(1.0, pixelsPerUnit)));
        if (k == shown) {
            glColor3d(0.95, 0.95, 0.95);
            disc(c, targetRadius - 1);
        } else {
            glColor3d(0.55, 0.65, 0.72);
            circle(c, targetRadius - 1);
        }
        // The code centred on its target; stroke capitals stand 100 units high, small letters 66.7.
        const double width = strokeStringWidth(GLUT_STROKE_ROMAN, code) * textScale;
        glLineWidth(static_cast<GLfloat>(std::max(1.0, lineWidth * pixelsPerUnit)));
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
    glPopMatrix();
}
