/*
 * Puts a triangle in place of the push button's square and a step through the playlist in place of
 * its empty action. Where the playlist ends is asked anew on each call, so nothing stored here can
 * fall behind a change of scene.
 */
#include "overlay/SceneArrow.h"

#include "gl/GlFace.h"

#include "overlay/Playlist.h"

namespace {

// An arrow pointing past the end of the playlist has nowhere to go.
bool atEnd(int direction) {
    // With a single entry, index 0 is both first and last, so neither arrow shows.
    const Playlist& manager = navigationPlaylist();
    return direction == SceneArrow::Previous ? manager.currentIndex() == 0
                                             : manager.currentIndex() == manager.count() - 1;
}

}  // namespace

void SceneArrow::draw() {
    if (atEnd(direction)) return;
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    setStateColor();
    glBegin(GL_POLYGON);
    if (direction == Previous) {
        glVertex2d(7, -7);
        glVertex2d(7, 7);
        glVertex2d(-7, 0);
    } else {
        glVertex2d(-7, -7);
        glVertex2d(-7, 7);
        glVertex2d(7, 0);
    }
    glEnd();
    glPopMatrix();
}

bool SceneArrow::showing() const { return !hidden && !atEnd(direction); }

void SceneArrow::activate() {
    Playlist& manager = navigationPlaylist();
    const int index = manager.currentIndex();
    if (direction == Previous) {
        // Checked again because an undrawn arrow can still be clicked while unseen widgets take
        // input.
        if (index > 0) manager.select(index - 1);
    } else {
        if (index < manager.count() - 1) manager.select(index + 1);
    }
}
