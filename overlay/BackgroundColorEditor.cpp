/*
 * Maps three colour channels to horizontal bars and back, writing edits straight into the caller's
 * array. A press picks the row and stores the pointer's distance from its marker, and drag relies
 * on both to turn later pointer positions into values. Drawing reads that same array, plus the
 * flags the pointer handlers set.
 */
#include "overlay/BackgroundColorEditor.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/PixelMath.h"
#include "overlay/StrokeText.h"

int backgroundColor[3] = {9, 48, 75};

namespace {

bool isRow(int row) { return row >= 0 && row <= 2; }

}  // namespace

double BackgroundColorEditor::left() const { return position.x - width * 0.5; }

// The last column, not the far edge: a width of 100 spans 99 steps, hence width - 1 in
// valueAtColumn.
double BackgroundColorEditor::right() const { return left() + width - 1; }

int BackgroundColorEditor::markerX(int value) const {
    const double t = value * 0.00392156862745098;  // 1 / 255
    return truncateToInt(t * right() + (1 - t) * left());
}

int BackgroundColorEditor::valueAtColumn(int column) const {
    // Bars of one pixel or less have no scale; read them as 0.
    if (width <= 1) return 0;
    // At width 100 a column is worth about 2.6, so values are skipped: 49 columns in gives 126, 50
    // gives 128.
    return truncateToInt((column - left()) * 255 / (width - 1));
}

int BackgroundColorEditor::rowAt(const Vector2& point) const {
    // Truncation toward zero folds the strip below the red bar into row 0: 10 px below gives
    // -0.67, hence 0. The range is tested before the cast, so a huge quotient is never converted.
    const double row = std::trunc((point.y - position.y) / 15);
    return row >= 0 && row <= 2 ? static_cast<int>(row) : -1;
}

// Integer division, so the digits turn black once the sum reaches 384.
bool BackgroundColorEditor::blackText() const { return (channels[0] + channels[1] + channels[2]) / 3 > 127; }

bool BackgroundColorEditor::contains(const Vector2& point) const {
    return left() - 10 <= point.x && point.x <= right() + 10 && position.y - 10 <= point.y &&
           point.y <= position.y + 40;
}

Interactive* BackgroundColorEditor::interactiveAt(const Vector2& point) {
    return contains(point) ? static_cast<Interactive*>(this) : nullptr;
}

void BackgroundColorEditor::draw() {
    static const double pure[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double l = left();
    const double r = right();
    for (int i = 0; i < 3; ++i) {
        const double* c = pure[i];
        const double y0 = position.y - 2 + 15 * i;
        const double y1 = y0 + 4;
        const double y2 = y1 + 8;

        // Smooth shading runs the bar from black to the channel's full strength.
        glBegin(GL_QUAD_STRIP);
        glColor3d(0, 0, 0);
        glVertex2d(l, y0);
        glVertex2d(l, y1);
        glColor3d(c[0], c[1], c[2]);
        glVertex2d(r, y0);
        glVertex2d(r, y1);
        glEnd();

        glColor3d(0, 0, 0);
        glRectd(l - 4, y0, l - 2, y1);
        glColor3d(c[0], c[1], c[2]);
        glRectd(r + 2, y0, r + 4, y1);

        // Read per row, so the digits follow a value edited within the same frame.
        if (blackText())
            glColor3d(0, 0, 0);
        else
            glColor3d(1, 1, 1);
        drawStrokeStringAt(r + 6, y0, 0.5, decimalString(channels[i]));

        if (i == activeRow && pressed)
            glColor3d(0.2, 0.1, 0.8);
        else if (i == activeRow && hovered)
            glColor3d(0.8, 0.85, 0.85);
        else
            glColor3d(0.1, 0.8, 0.8);
        // The triangle's tip touches the bar's top edge; its base ends 3 px short of the next bar.
        const double k = markerX(channels[i]);
        glBegin(GL_POLYGON);
        glVertex2d(k, y1);
        glVertex2d(k - 8, y2);
        glVertex2d(k + 8, y2);
        glEnd();
    }
}

void BackgroundColorEditor::leave() { hovered = false; }

void BackgroundColorEditor::move(const Vector2& point) {
    hovered = true;
    activeRow = rowAt(point);
}

void BackgroundColorEditor::press(const Vector2& point) {
    pressed = true;
    activeRow = rowAt(point);
    // With the marker at column 49, a press at 60 stores -11 and a drag to 70 then reads column
    // 59, so the marker never jumps to the pointer. Row -1 must not index channels.
    if (isRow(activeRow)) grabOffset = truncateToInt(markerX(channels[activeRow]) - point.x);
}

// The row stays the one of the press even if the pointer wanders into another bar.
void BackgroundColorEditor::drag(const Vector2& point) {
    if (!isRow(activeRow)) return;
    const int p = truncateToInt(point.x + grabOffset);
    int value = valueAtColumn(p);
    if (value < 0)
        value = 0;
    else if (value > 255)
        value = 255;
    channels[activeRow] = value;
}

void BackgroundColorEditor::release(const Vector2& /*point*/) { pressed = false; }
