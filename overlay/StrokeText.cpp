#include "overlay/StrokeText.h"

#include "gl/GlFace.h"

void drawStrokeString(void* font, std::string text) {
    for (unsigned char c : text) glutStrokeCharacter(font, c);
}

double strokeStringWidth(void* font, std::string text) {
    double width = 0;
    for (unsigned char c : text) width += glutStrokeWidth(font, c);
    return width;
}

void drawStrokeStringAt(double x, double y, double size, std::string text) {
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size * 0.2, size * 0.2, size * 0.2);
    drawStrokeString(GLUT_STROKE_ROMAN, std::move(text));
    glPopMatrix();
}

std::string decimalString(int value) {
    if (value <= 0) return "0";
    std::string digits;
    for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    return digits;
}
