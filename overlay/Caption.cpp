/*
 * Fits one line of text and its panel into a space by arithmetic alone, then draws them from the
 * resulting box, restoring the line width and matrix but leaving blending off and the colour
 * white.
 */
#include "overlay/Caption.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "overlay/OverlayScale.h"
#include "overlay/StrokeText.h"

Caption::Box Caption::place(double spaceWidth, double spaceHeight, double textWidth, double fromTop,
                            double preferredScale, double margin) {
    Box box;
    // Negated so that NaN, too, becomes 0.
    if (!(textWidth > 0) || !std::isfinite(textWidth)) textWidth = 0;
    double scale = preferredScale > 0 && std::isfinite(preferredScale) ? preferredScale : 0;
    const double room = spaceWidth - 2 * margin - 2 * padding;
    // In a space 400 wide with margin 10 the room is 364, so 2000 stroke units at 0.2 shrink to
    // 0.182. Without room the scale is 0 and the panel is padding only.
    if (textWidth > 0 && textWidth * scale > room) scale = room > 0 ? room / textWidth : 0;
    const double width = textWidth * scale;
    box.textScale = scale;
    box.top = spaceHeight - fromTop;
    box.bottom = box.top - (ascent + descent) * scale - 2 * padding;
    box.left = (spaceWidth - width) / 2 - padding;
    box.right = box.left + width + 2 * padding;
    box.textX = box.left + padding;
    box.textY = box.bottom + padding + descent * scale;
    return box;
}

void Caption::draw(const std::string& text, const Box& box, double lineWidth) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(panelColour[0] / 255.0, panelColour[1] / 255.0, panelColour[2] / 255.0, panelOpacity);
    glRectd(box.left, box.bottom, box.right, box.top);
    glDisable(GL_BLEND);
    GLfloat previous = 1;
    glGetFloatv(GL_LINE_WIDTH, &previous);
    // Line width is in pixels and glScaled does not affect it, so units are converted here.
    glLineWidth(static_cast<GLfloat>(std::max(1.0, lineWidth * OverlayScale::pixelsPerUnit())));
    glColor3d(1, 1, 1);
    glPushMatrix();
    glTranslated(box.textX, box.textY, 0);
    glScaled(box.textScale, box.textScale, box.textScale);
    drawStrokeString(GLUT_STROKE_ROMAN, text);
    glPopMatrix();
    glLineWidth(previous);
}
