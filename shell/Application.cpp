#include "shell/Application.h"

#include "gl/GlFace.h"
#if !defined(VELARIDOMO_GL_ES2)
#include <GL/freeglut.h>
#endif

#include <cstdlib>

#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {
int width = 0;   // written only by reshape
int height = 0;  // written only by reshape
double baseLineWidth = 1;
}  // namespace

namespace Application {

int windowWidth() { return width; }

int windowHeight() { return height; }

#if !defined(VELARIDOMO_GL_ES2)
// The window and its callbacks come from GLUT; the ES 2 build draws into frames of its own.
int run(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Velaridomo");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMouseFunc(PointerRouter::mouse);
    glutPassiveMotionFunc(PointerRouter::passiveMotion);
    glutMotionFunc(PointerRouter::motion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    startup();
    FramePacer::start();
    glutMainLoop();
    return 0;
}

#endif

void startup() {
    SceneManager& manager = SceneManager::instance();
    manager.loadStartupPlaylist();
    if (Scene* scene = manager.current()) {
        // The size is still 0 x 0 here; GLUT's first reshape replaces this projection.
        scene->setupProjection(width, height);
        scene->setupLighting();
    }
}

void drawFrame() {
    Scene* scene = SceneManager::instance().current();
    if (!scene) return;
    scene->clear();
    scene->draw();
    drawOverlay();
}

void drawOverlay() {
    Scene* scene = SceneManager::instance().current();
    // A window squashed to nothing has no pixels for the overlay (and glOrtho
    // would reject the empty range).
    if (!scene || width <= 0 || height <= 0) return;
    // The overlay is drawn in its own units; lines, text strokes included, widen with them.
    const double scale = OverlayScale::pixelsPerUnit();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width / scale, 0, height / scale, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    if (scale != 1) glLineWidth(static_cast<GLfloat>(baseLineWidth * scale));
    scene->overlay().draw();
    if (scale != 1) glLineWidth(static_cast<GLfloat>(baseLineWidth));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void setBaseLineWidth(double lineWidth) { baseLineWidth = lineWidth > 0 ? lineWidth : 1; }

#if !defined(VELARIDOMO_GL_ES2)
void display() {
    if (!SceneManager::instance().current()) return;
    FramePacer::frameStarting();
    drawFrame();
    glutSwapBuffers();
    FramePacer::frameDrawn();
}

#endif

void reshape(int newWidth, int newHeight) {
    FramePacer::input();
    width = newWidth;
    height = newHeight;
    glViewport(0, 0, width, height);
    if (Scene* scene = SceneManager::instance().current()) {
        scene->setupProjection(width, height);
        scene->overlay().layout(width, height);
    }
}

void keyboard(unsigned char key, int /*x*/, int /*y*/) {
    FramePacer::input();
    if (key == 27) std::exit(0);
    if (key == 'S' || key == 's') {
        if (Scene* scene = SceneManager::instance().current()) {
            BackgroundColorEditor* editor = scene->overlay().colorEditor();
            editor->hidden = !editor->hidden;
        }
    }
}

#if !defined(VELARIDOMO_GL_ES2)
void special(int key, int /*x*/, int /*y*/) {
    FramePacer::input();
    SceneManager& manager = SceneManager::instance();
    switch (key) {
        case GLUT_KEY_F1:
        case GLUT_KEY_F2:
        case GLUT_KEY_F3: std::exit(0);
        case GLUT_KEY_LEFT:
        case GLUT_KEY_PAGE_UP:
            if (manager.currentIndex() > 0) manager.select(manager.currentIndex() - 1);
            break;
        case GLUT_KEY_RIGHT:
        case GLUT_KEY_PAGE_DOWN:
            if (manager.currentIndex() < manager.count() - 1) manager.select(manager.currentIndex() + 1);
            break;
        default: break;
    }
}

#endif

}  // namespace Application
