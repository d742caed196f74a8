#include "kiosk/KioskWindow.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "kiosk/Kiosk.h"
#include "kiosk/ScreenKeeper.h"
#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/XFailure.h"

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

Display* waitForDisplay(double seconds, const char* displayName) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (Display* display = XOpenDisplay(displayName)) return display;
        if (std::chrono::steady_clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

int acceleratedRenderer() {
    // A connection of its own: GLUT does not hand out its display.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return -1;
    const int screen = DefaultScreen(display);
    int answer = -1;
    const char* extensions = glXQueryExtensionsString(display, screen);
    auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    unsigned accelerated = 0;
    if (extensions && std::strstr(extensions, "GLX_MESA_query_renderer") && query &&
        query(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated))
        answer = accelerated ? 1 : 0;
    XCloseDisplay(display);
    return answer;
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
    // A software renderer's 4 samples triple the frame's time and add their buffers to the
    // process's peak memory even when the window is dropped again: not asked for at all.
    const int accelerated = acceleratedRenderer();
    if (accelerated == 0 && !evenInSoftware) return openWindow(plain);
    glutSetOption(GLUT_MULTISAMPLE, samples);
    glutInitDisplayMode(plain | GLUT_MULTISAMPLE);
    // Asked first, since a window GLUT cannot make ends the process.
    if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) return openWindow(plain);
    const int window = openWindow(plain | GLUT_MULTISAMPLE);
    if (evenInSoftware || accelerated == 1 || samplesPayOff(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return window;
    // A software renderer draws a 4-sample frame about three times as slowly: a plain one keeps
    // the frame budget.
    glutDestroyWindow(window);
    return openWindow(plain);
}

int run(int argc, char** argv, const Settings& settings) {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    XFailure::install("velaridomo-kiosk");
    // Started with the X server, the kiosk may come before the server takes connections.
    Display* probe = waitForDisplay(settings.displayWaitSeconds);
    if (!probe) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "velaridomo-kiosk: no X display at %s after %d s\n",
                     name && *name ? name : "(DISPLAY not set)", settings.displayWaitSeconds);
        return 1;
    }
    {
        XFailure::ContextCreation guard;
        glutInit(&argc, argv);
    }
    ScreenKeeper screenOn;
    XCloseDisplay(probe);  // GLUT's connection and the keeper's now keep the server from resetting
    {
        XFailure::ContextCreation guard;
        createWindow(settings.samples);
    }
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    // A held key steps once: X's autorepeat would run through the playlist.
    glutIgnoreKeyRepeat(1);

    Kiosk theKiosk(settings.idleSeconds, settings.sleepMinutes, settings.attractFps);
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
