#include "shell/Application.h"

#include "gl/GlFace.h"
#if !defined(VELARIDOMO_GL_ES2)
#include <GL/glut.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#if !defined(__EMSCRIPTEN__)
#include "shell/XFailure.h"
#endif
#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {
// The name the shell's messages start with; a web page has no X to fail.
const char* messageName() {
#if defined(__EMSCRIPTEN__)
    return "velaridomo";
#else
    return XFailure::programName();
#endif
}

int width = 0;         // the part of the window drawn into; written only by reshape
int height = 0;        // written only by reshape
int windowHeight_ = 0;  // the whole window's, which GLUT's pointer rows count down from
bool clampShown = false;
bool oversized = false;  // the window is larger than the driver takes: nothing is drawn into it
void (*overlayExtras)(double, double) = nullptr;
double baseLineWidth = 1;
}  // namespace

namespace Application {

int windowWidth() { return width; }

int windowHeight() { return windowHeight_; }

#if !defined(VELARIDOMO_GL_ES2)
// The window and its callbacks come from GLUT; the ES 2 builds draw into frames of their own
// (the still tool) or into a web page's canvas (web/WebPage.h).
int run(int argc, char** argv) {
    XFailure::install("velaridomo");
    {
        XFailure::ContextCreation guard;
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(800, 600);
        glutCreateWindow("Velaridomo");
    }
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
    if (overlayExtras) {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        overlayExtras(width / scale, height / scale);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }
    if (scale != 1) glLineWidth(static_cast<GLfloat>(baseLineWidth));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void setOverlayExtras(void (*draw)(double, double)) { overlayExtras = draw; }
void setBaseLineWidth(double lineWidth) { baseLineWidth = lineWidth > 0 ? lineWidth : 1; }

void display() {
    if (!SceneManager::instance().current() || oversized) return;
    FramePacer::frameStarting();
    drawFrame();
#if !defined(VELARIDOMO_GL_ES2)
    // Without GLUT there is nothing to swap: a web page's frame is shown when its
    // animation frame returns.
    glutSwapBuffers();
#endif
    FramePacer::frameDrawn();
}

void reshape(int newWidth, int newHeight) {
    FramePacer::input();
    // A window larger than the driver draws gets a viewport the driver can take, and is
    // asked back to that size: the software driver cannot even hold a frame of 32767 x
    // 32767, so nothing is drawn into the window until it fits. One line says so.
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    width = limit[0] > 0 && newWidth > limit[0] ? limit[0] : newWidth;
    height = limit[1] > 0 && newHeight > limit[1] ? limit[1] : newHeight;
    windowHeight_ = newHeight;
    oversized = width != newWidth || height != newHeight;
    if (oversized) {
        if (!clampShown)
            std::fprintf(stderr, "%s: the window is %d x %d pixels, more than the GL driver draws; keeping it to %d x %d\n",
                         messageName(), newWidth, newHeight, width, height);
        clampShown = true;
#if !defined(VELARIDOMO_GL_ES2)
        if (glutGetWindow()) glutReshapeWindow(width, height);
#endif
    }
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

void stepScene(int step) {
    FramePacer::input();
    SceneManager& manager = SceneManager::instance();
    const int index = manager.currentIndex() + step;
    if (step != 0 && index >= 0 && index < manager.count()) manager.select(index);
}

#if !defined(VELARIDOMO_GL_ES2)
void special(int key, int /*x*/, int /*y*/) {
    switch (key) {
        case GLUT_KEY_F1:
        case GLUT_KEY_F2:
        case GLUT_KEY_F3: std::exit(0);
        case GLUT_KEY_LEFT:
        case GLUT_KEY_PAGE_UP: stepScene(-1); break;
        case GLUT_KEY_RIGHT:
        case GLUT_KEY_PAGE_DOWN: stepScene(1); break;
        default: FramePacer::input(); break;
    }
}
#endif

}  // namespace Application
