#include "kiosk/KioskWindow.h"

#include <GL/freeglut.h>

#include <csignal>
#include <string>

#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/XFailure.h"
#include "kiosk/Kiosk.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
Kiosk* kiosk = nullptr;  // the one kiosk of the process, alive for the main loop

// The handler only raises a flag; the main loop's thread does the rest.
void onStopSignal(int) { stopSignal = 1; }

// Often enough that a service manager's stop takes effect at once, and far too
// rarely to cost anything while the screen stands still.
constexpr unsigned tickMs = 100;

void tick(int) {
    if (stopSignal) {
        glutLeaveMainLoop();
        return;
    }
    kiosk->tick();
    glutTimerFunc(tickMs, tick, 0);
}

void reshape(int w, int h) { kiosk->reshape(w, h); }
void mouse(int button, int state, int x, int y) { kiosk->mouse(button, state, x, y); }
void motion(int x, int y) { kiosk->motion(x, y); }
void passiveMotion(int x, int y) { kiosk->passiveMotion(x, y); }
void keyboard(unsigned char key, int, int) { kiosk->keyboard(key); }
void special(int key, int, int) { kiosk->special(key); }

}  // namespace

namespace KioskWindow {

bool stopRequested() { return stopSignal != 0; }

bool samplesPayOff(const char* renderer) {
    if (!renderer) return false;
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return false;
    return true;
}

namespace {

int openWindow(unsigned mode) {
    glutInitDisplayMode(mode);
    // Screen-sized from the first frame; glutFullScreen then asks a window manager,
    // if there is one, for its full-screen state without decorations.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    const int window = glutCreateWindow("Velaridomo");
    glutSetCursor(GLUT_CURSOR_NONE);
    glutFullScreen();
    return window;
}

}  // namespace

int createWindow(int samples, bool evenInSoftware) {
    const unsigned plain = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    if (samples <= 1) return openWindow(plain);
    glutSetOption(GLUT_MULTISAMPLE, samples);
    glutInitDisplayMode(plain | GLUT_MULTISAMPLE);
    // Asked first, since a window GLUT cannot make ends the process.
    if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) return openWindow(plain);
    const int window = openWindow(plain | GLUT_MULTISAMPLE);
    if (evenInSoftware || samplesPayOff(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return window;
    // A software renderer draws a 4-sample frame about three times as slowly: a plain one keeps
    // the frame budget.
    glutDestroyWindow(window);
    return openWindow(plain);
}

int run(int argc, char** argv, int idleSeconds, int samples) {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    XFailure::install("velaridomo-kiosk");
    {
        XFailure::ContextCreation guard;
        glutInit(&argc, argv);
        createWindow(samples);
    }
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

    Kiosk theKiosk(idleSeconds);
    kiosk = &theKiosk;
    glutDisplayFunc(Application::display);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutPassiveMotionFunc(passiveMotion);
    glutMotionFunc(motion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    Application::startup();
    theKiosk.begin();
    FramePacer::start();
    glutTimerFunc(tickMs, tick, 0);
    glutMainLoop();
    kiosk = nullptr;
    return 0;
}

}  // namespace KioskWindow
