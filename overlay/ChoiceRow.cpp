#include "overlay/ChoiceRow.h"

#include "gl/GlFace.h"

#include <cmath>

#include "overlay/PixelMath.h"

int ChoiceRow::itemAt(const Vector2& point) const {
    const double rowLeft = position.x - count * spacing * 0.5;
    const int i = truncateToInt(std::floor((point.x - rowLeft) / spacing));
    // The hit box reaches a little past the outer cells; those margins belong to the outer items.
    if (i < 0) return 0;
    if (i > count - 1) return count - 1;
    return i;
}

double ChoiceRow::itemCentreX(int i) const { return position.x + (i - (count - 1) * 0.5) * spacing; }

bool ChoiceRow::contains(const Vector2& point) const {
    return std::abs(point.x - position.x) < count * spacing * 0.55 && std::abs(point.y - position.y) < 20;
}

Interactive* ChoiceRow::interactiveAt(const Vector2& point) {
    if (!contains(point)) {
        hoveredItem = -1;
        return nullptr;
    }
    hoveredItem = itemAt(point);
    return this;
}

namespace {

// The triangle under an item, its tip pointing up at it: filled for the
// selection, hollow for the item under the pointer.
void drawMarker(double x, double rowY, bool hollow) {
    glPushMatrix();
    glTranslated(x, rowY - 9, 0);
    glColor3d(0.3, 0.5, 0.55);
    glBegin(hollow ? GL_LINE_STRIP : GL_POLYGON);
    glVertex2d(0, 0);
    glVertex2d(-8, -8);
    glVertex2d(8, -8);
    if (hollow) glVertex2d(0, 0);
    glEnd();
    glPopMatrix();
}

}  // namespace

void ChoiceRow::draw() {
    const double y = position.y;
    for (int i = 0; i < count; ++i) {
        glPushMatrix();
        glTranslated(itemCentreX(i), y, 0);
        drawItem(i);
        glPopMatrix();
    }

    drawMarker(itemCentreX(selected), y, false);

    // Over the selected item the filled marker alone says enough.
    if (hoveredItem >= 0 && hoveredItem != selected) {
        drawMarker(itemCentreX(hoveredItem), y, true);
    }
}

void ChoiceRow::leave() { hoveredItem = -1; }

void ChoiceRow::press(const Vector2& point) {
    if (contains(point)) selected = itemAt(point);
}
