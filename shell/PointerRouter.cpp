/*
 * Turns pointer callbacks into calls on a single target. Each callback wakes FramePacer, stores
 * the pointer in overlay units and then addresses the target. A press or motion without a button
 * picks the target by hit test; motion with a button held does not, so a drag stays with what was
 * pressed even after sliding off it. A press restarts the sample history, drags extend it, and the
 * release derives its fling from it.
 */
#include "shell/PointerRouter.h"

#include <GL/glut.h>

#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "geom/Clock.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

struct RouterState {
    Interactive* target = nullptr;  // not owning; widgets and rotators live for the whole run
    Vector2 pointer;
    std::vector<PointerSample> history;
};

RouterState& state() {
    static RouterState s;
    return s;
}

// In overlay units, which the widgets and the rotator work in.
void setPointer(int x, int y) {
    state().pointer = OverlayScale::toUnits(Vector2(x, Application::windowHeight() - y));
}

void hoverUpdate() {
    Scene* scene = SceneManager::instance().current();
    if (!scene) return;
    Interactive* candidate = scene->hitTest(state().pointer);
    // Staying on the same target sends nothing; otherwise the old one is left before the new one
    // is entered.
    if (candidate == state().target) return;
    if (state().target) state().target->leave();
    state().target = candidate;
    if (candidate) candidate->enter();
}

void appendSample() {
    const Vector2& p = state().pointer;
    state().history.push_back({static_cast<int>(p.x), static_cast<int>(p.y), Clock::inputTime()});
}

}  // namespace

bool releaseVelocity(const std::vector<PointerSample>& history, const Vector2& pointer, int now, Vector2* velocity) {
    const PointerSample* reference = nullptr;
    // Walks back from the newest sample to the oldest one under 100 ms old. With ages of 20, 60
    // and 120 ms the reference is the one at 60; a pointer 30 units from it gives 30 * 1000 / 60 =
    // 500 units per second.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        const int age = static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(it->t));
        if (age >= 100) break;
        reference = &*it;
    }
    if (!reference) return false;
    const int dt = static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(reference->t));
    if (dt <= 0) return false;
    *velocity = ((pointer - Vector2(reference->x, reference->y)) * 1000) * (1.0 / dt);
    return true;
}

namespace PointerRouter {

void mouse(int /*button*/, int buttonState, int x, int y) {
    FramePacer::input();
    setPointer(x, y);
    RouterState& s = state();
    if (buttonState == GLUT_DOWN) {
        hoverUpdate();
        if (s.target) s.target->press(s.pointer);
        std::vector<PointerSample>().swap(s.history);
        appendSample();
    } else if (buttonState == GLUT_UP) {
        if (s.target) s.target->release(s.pointer);
        Vector2 velocity;
        if (releaseVelocity(s.history, s.pointer, Clock::inputTime(), &velocity) && s.target)
            s.target->fling(s.pointer, velocity);
    }
}

void motion(int x, int y) {
    FramePacer::input();
    setPointer(x, y);
    if (state().target) state().target->drag(state().pointer);
    appendSample();
}

void passiveMotion(int x, int y) {
    FramePacer::input();
    setPointer(x, y);
    hoverUpdate();
    if (state().target) state().target->move(state().pointer);
}

Interactive* target() { return state().target; }

Vector2 pointer() { return state().pointer; }

const std::vector<PointerSample>& history() { return state().history; }

// Clears the position and samples too, and unlike dropTarget() sends the target no leave().
void reset() { state() = RouterState(); }

void dropTarget() {
    if (state().target) state().target->leave();
    state().target = nullptr;
}

}  // namespace PointerRouter
