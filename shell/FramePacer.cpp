#include "shell/FramePacer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <GL/glut.h>
#endif

#include <chrono>

#include "geom/Clock.h"
#include "geom/FrameRequest.h"
#include "overlay/Logo.h"
#include "overlay/Overlay.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"

namespace {

struct PacerState {
    bool active = false;       // start() was called: frames come only when asked for
    bool wanted = false;       // a frame was asked for and has not been drawn yet
    bool timerArmed = false;   // a GLUT timer will call tick()
    bool still = false;        // the last frame raised nothing and no input came since
    bool hasLast = false;      // a frame has been drawn
    long long lastStartUs = 0; // when the last frame started
    long long periodUs = FramePacer::framePeriodUs;
    bool paused = false;       // asleep: nothing asks for frames until input
};

PacerState state;

long long nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

#ifdef __EMSCRIPTEN__
// In a browser the display's own refresh paces the frames: each one is drawn in the
// animation frame that follows the request, and none is asked for while nothing moves.
EM_BOOL animationFrame(double, void*) {
    state.timerArmed = false;
    if (state.wanted && !state.paused) Application::display();
    return EM_FALSE;
}

void arm() {
    if (state.timerArmed) return;
    state.timerArmed = true;
    emscripten_request_animation_frame(animationFrame, nullptr);
}
#else
void tick(int);

// Posts the redisplay now if the last frame started 1/60 s ago or more, otherwise arms a
// timer for the rest of the wait. GLUT's timers count whole milliseconds, so tick()
// checks again and waits out any remainder.
void arm() {
    if (state.timerArmed) return;
    const long long wait = FramePacer::waitBeforeFrame(state.hasLast, state.lastStartUs, nowUs(), state.periodUs);
    if (wait <= 0) {
        glutPostRedisplay();
        return;
    }
    state.timerArmed = true;
    glutTimerFunc(static_cast<unsigned>((wait + 999) / 1000), tick, 0);
}

void tick(int) {
    state.timerArmed = false;
    if (state.wanted && !state.paused) arm();
}
#endif

// The menu and the logo step by the time since their previous draw. After a still spell
// that is the whole spell, during which they were at rest; stepping them to now before
// the event that may set them moving makes the motion count from the event, as it does
// while frames follow each other.
void catchUpOverlay() {
    Scene* scene = SceneManager::instance().current();
    if (!scene) return;
    const int now = Clock::now();
    for (Widget* widget : scene->overlay().widgets()) {
        if (auto* menu = dynamic_cast<SceneMenu*>(widget))
            menu->animate(now);
        else if (auto* logo = dynamic_cast<Logo*>(widget))
            logo->animate(now);
    }
}

}  // namespace

namespace FramePacer {

long long waitBeforeFrame(bool hasLast, long long lastStartUs, long long nowUs, long long periodUs) {
    if (!hasLast) return 0;
    const long long wait = lastStartUs + periodUs - nowUs;
    return wait > 0 ? wait : 0;
}

long long periodForRate(int fps) {
    if (fps < 1 || fps > 60) return framePeriodUs;
    return (1000000 + fps - 1) / fps;
}

void setPeriodUs(long long periodUs) { state.periodUs = periodUs > framePeriodUs ? periodUs : framePeriodUs; }

long long periodUs() { return state.periodUs; }

void setPaused(bool paused) { state.paused = paused; }

bool paused() { return state.paused; }

void start() { state.active = true; }

void input() {
    state.paused = false;
    if (!state.active) return;
    if (state.still) catchUpOverlay();
    state.still = false;
    request();
}

void request() {
    if (!state.active || state.paused) return;
    state.wanted = true;
    arm();
}

void frameStarting() {
    state.wanted = false;
    state.hasLast = true;
    state.lastStartUs = nowUs();
    FrameRequest::clear();
}

void frameDrawn() {
    state.still = !FrameRequest::raised();
    if (!state.still) request();
}

}  // namespace FramePacer
