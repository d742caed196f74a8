#include "kiosk/Kiosk.h"

#include <GL/freeglut.h>

#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "geom/Clock.h"
#include "overlay/OverlayScale.h"
#include "overlay/PixelMath.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "texts/VisitorTexts.h"
#include "view/Rotator.h"

Kiosk::Kiosk(int idleSeconds) : idleMs_(idleSeconds > 0 ? idleSeconds * 1000 : 0) {}

void Kiosk::begin() {
    start_.capture();
    lastInput_ = Clock::now();
    inputSinceStart_ = false;
    Scene* scene = SceneManager::instance().current();
    attractRotator_ = scene ? scene->rotator() : nullptr;
    if (attractRotator_) attractRotator_->setSpin(attractDegreesPerMs, 0);
}

bool Kiosk::tick() {
    if (idleMs_ <= 0 || !inputSinceStart_) return false;
    if (elapsedMs(Clock::now(), lastInput_) < idleMs_) return false;
    returnToStart();
    return true;
}

void Kiosk::returnToStart() {
    PointerRouter::reset();
    tappedMenu_ = nullptr;
    start_.restore();
    restoreDefaultLanguage();  // the next visitor finds the hall's language
    SceneManager& manager = SceneManager::instance();
    manager.select(0);
    inputSinceStart_ = false;
    lastInput_ = Clock::now();
    Scene* scene = manager.current();
    attractRotator_ = scene ? scene->rotator() : nullptr;
    if (attractRotator_) attractRotator_->setSpin(attractDegreesPerMs, 0);
    FramePacer::request();
}

// Any event counts: a visitor is there. The first one also ends the attract
// turn, before the event itself is handled, so that a flick it starts stays.
void Kiosk::noteInput() {
    lastInput_ = Clock::now();
    inputSinceStart_ = true;
    if (attractRotator_) attractRotator_->setSpin(0, 0);
    attractRotator_ = nullptr;
}

SceneMenu* Kiosk::currentMenu() const {
    Scene* scene = SceneManager::instance().current();
    if (!scene) return nullptr;
    for (Widget* w : scene->overlay().widgets())
        if (auto* menu = dynamic_cast<SceneMenu*>(w)) return menu;
    return nullptr;
}

void Kiosk::reshape(int width, int height) {
    OverlayScale::setPixelsPerUnit(OverlayScale::forLogicalHeight(height, overlayUnitsHigh));
    Application::reshape(width, height);
}

// A touch screen moves the pointer straight to the finger, presses and lifts
// without travelling, so the menu must not depend on hovering: the icon
// unfolds it on the press and it stays open after the lift; the title chosen
// is the one under the lift, whether a frame has drawn the highlight or not.
void Kiosk::mouse(int button, int state, int x, int y) {
    noteInput();
    SceneMenu* menu = currentMenu();
    if (state == GLUT_DOWN) {
        PointerRouter::mouse(button, state, x, y);
        const bool onIcon = menu && PointerRouter::target() == menu && menu->contains(PointerRouter::pointer());
        tappedMenu_ = onIcon && menu->openness < 1 ? menu : nullptr;
        return;
    }
    if (state == GLUT_UP && menu && PointerRouter::target() == menu && menu->openness > 0) {
        const Vector2 at = OverlayScale::toUnits(Vector2(x, Application::windowHeight() - y));
        menu->hoveredRow = SceneMenu::rowAt(at.y - menu->position.y, SceneManager::instance().count(), menu->openness);
    }
    PointerRouter::mouse(button, state, x, y);
    if (state == GLUT_UP && tappedMenu_) tappedMenu_->direction = 1;
    tappedMenu_ = nullptr;
}

void Kiosk::motion(int x, int y) {
    noteInput();
    PointerRouter::motion(x, y);
}

void Kiosk::passiveMotion(int x, int y) {
    noteInput();
    PointerRouter::passiveMotion(x, y);
}

void Kiosk::keyboard(unsigned char key) {
    noteInput();
    if (key == 'S' || key == 's') Application::keyboard(key, 0, 0);
}

void Kiosk::special(int key) {
    noteInput();
    switch (key) {
        case GLUT_KEY_LEFT:
        case GLUT_KEY_RIGHT:
        case GLUT_KEY_PAGE_UP:
        case GLUT_KEY_PAGE_DOWN: Application::special(key, 0, 0); break;
        default: break;
    }
}
