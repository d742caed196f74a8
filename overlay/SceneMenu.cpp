/*
 * Unfolds an icon into a list of titles, driven by openness (0 closed, 1 open) and direction.
 * Pointer events only set the direction or select a row; draw advances openness, then paints from
 * it. Hit-testing feeds draw the pointer for the hover, and draw leaves behind the panel width
 * that hit-testing and the release lookup compare with, so both answer for the panel as last
 * painted.
 */
#include "overlay/SceneMenu.h"

#include "gl/GlFace.h"

#include <algorithm>

#include "geom/Clock.h"
#include "geom/FrameRequest.h"
#include "overlay/PixelMath.h"
#include "overlay/StrokeText.h"
#include "overlay/Playlist.h"

namespace {

bool blackTitles = false;

void rowOutline(int bottom, int top, int width) {
    glBegin(GL_LINE_STRIP);
    glVertex2i(0, bottom);
    glVertex2i(0, top);
    glVertex2i(width, top);
    glVertex2i(width, bottom);
    glVertex2i(0, bottom);
    glEnd();
}

}  // namespace

// With n = 3 fully open, row 0 spans 104 to 130 and row 2 spans 52 to 78; at openness 0.5 row 2
// spans 26 to 39. Drawing and lookup both take their heights from here, so they agree at any stage
// of unfolding.
SceneMenu::RowSpan SceneMenu::rowSpan(int i, int n, double openness) {
    const int j = n + 1 - i;
    const int bottom = truncateToInt(j * openness * 26);
    return {bottom, truncateToInt(openness * 26 + bottom)};
}

int SceneMenu::rowAt(double rel, int n, double openness) {
    int row = -1;
    for (int i = 0; i < n; ++i) {
        const RowSpan span = rowSpan(i, n, openness);
        // A height on a shared edge, such as 78 in that example, belongs to neither row. Early in
        // the unfolding, bottom and top truncate to the same pixel and no row can match.
        if (span.bottom < rel && rel < span.top) row = i;
    }
    return row;
}

double SceneMenu::innerWidth(const std::vector<std::string>& titles) {
    double widest = 0;
    for (const std::string& title : titles) widest = std::max(widest, strokeStringWidth(GLUT_STROKE_ROMAN, title));
    // A widest title of 1000 stroke units gives 170. The factor must equal the text scale in draw,
    // and the 20 leaves 10 on either side of the title.
    return widest * 0.15 + 20;
}

void SceneMenu::setDarkTitles(bool dark) { blackTitles = dark; }

bool SceneMenu::darkTitles() { return blackTitles; }

void SceneMenu::animate(int now) {
    const int dt = elapsedMs(now, lastTime);
    // Stored even when nothing moves, so that time spent at rest before this call is not added to
    // the next step.
    lastTime = now;
    if ((direction > 0 && openness < 1) || (direction < 0 && openness > 0)) {
        // A step of 40 ms moves openness by 0.4, so a full unfolding takes 100 ms; the clamp
        // absorbs a longer step.
        openness += dt * direction * 0.01;
        if (openness > 1)
            openness = 1;
        else if (openness < 0)
            openness = 0;
    }
}

bool SceneMenu::contains(const Vector2& point) const {
    const double dx = point.x - position.x;
    const double dy = point.y - position.y;
    return dx * dx + dy * dy < 100;
}

// While open the menu keeps the pointer anywhere left of the panel's right edge, at any
// height, so that the visitor can travel along the list without it folding.
Interactive* SceneMenu::interactiveAt(const Vector2& point) {
    // Stored even when the point is refused, because draw works out the hovered row from it.
    pointer = point;
    if (openness == 0) return contains(point) ? static_cast<Interactive*>(this) : nullptr;
    return point.x < position.x + panelWidth ? static_cast<Interactive*>(this) : nullptr;
}

void SceneMenu::draw() {
    Playlist& manager = navigationPlaylist();
    const int n = manager.count();
    hoveredRow = -1;
    animate(Clock::now());
    if (direction > 0 ? openness < 1 : openness > 0) FrameRequest::raise();  // still unfolding or folding

    glPushMatrix();
    glTranslated(position.x, position.y, 0);

    if (openness == 0) {
        glColor3d(1, 1, 1);
        glBegin(GL_LINE_STRIP);
        glVertex2d(-7, -7);
        glVertex2d(-7, 7);
        glVertex2d(7, 7);
        glVertex2d(7, -7);
        glVertex2d(-7, -7);
        glEnd();
        glPopMatrix();
        return;
    }

    std::vector<std::string> titles;
    for (int i = 0; i < n; ++i) titles.push_back(manager.titleAt(i));
    const double w = innerWidth(titles);
    const int wholeW = truncateToInt(w);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(0.8, 0.7, 0.1, 0.8);
    // Five pixels of margin around the rows: fully open with n = 3 it reaches from 47 to 135,
    // around rows from 52 to 130.
    glRectd(-5, 52 * openness - 5, w + 5, 26 * (n + 2) * openness + 5);
    glDisable(GL_BLEND);
    panelWidth = w + 5;

    hoveredRow = rowAt(pointer.y - position.y, n, openness);
    for (int i = 0; i < n; ++i) {
        const RowSpan span = rowSpan(i, n, openness);
        if (i == hoveredRow) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4d(0.4, 0.6, 0.2, 0.5);
            glRecti(0, span.bottom, wholeW, span.top);
            glDisable(GL_BLEND);
        }
        if (i == manager.currentIndex()) {
            glColor3d(0.4, 0.6, 0.2);
            rowOutline(span.bottom, span.top, wholeW);
        }
        if (blackTitles)
            glColor3d(0, 0, 0);
        else
            glColor3d(1, 1, 1);
        // The characters move the matrix as they are drawn, so each title needs its own push and
        // pop.
        glPushMatrix();
        glTranslated(10, span.bottom + 7, 0);
        glScaled(0.15, 0.15, 0.15);
        drawStrokeString(GLUT_STROKE_ROMAN, titles[i]);
        glPopMatrix();
    }
    glPopMatrix();
}

// Only the direction changes, so leaving halfway folds the menu back from the openness it has
// reached.
void SceneMenu::enter() { direction = 1; }

void SceneMenu::leave() { direction = -1; }

// The row is looked up at the release point, not taken from the hover: no hit test runs during
// a drag, so the hovered row is still the one the press was on.
int SceneMenu::rowUnder(const Vector2& point, int n) const {
    if (openness <= 0) return -1;
    const double dx = point.x - position.x;
    // These are the painted panel's left and right edges, margin included.
    if (dx < -5 || dx >= panelWidth) return -1;
    return rowAt(point.y - position.y, n, openness);
}

void SceneMenu::release(const Vector2& point) {
    Playlist& manager = navigationPlaylist();
    const int row = rowUnder(point, manager.count());
    if (row >= 0) manager.select(row);
    direction = -1;
}
