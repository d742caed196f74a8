/*
 * Passes the first button's presses, drags and lifts on to PointerRouter, adding what a pointer
 * that never hovers needs. The language row gets a press first and may consume it; what the press
 * records then decides how the following motion and lift are handled. A routed lift drops the
 * target unless the press was on the icon of a menu not yet fully open.
 */
#include "shell/TouchPointer.h"

#include <GL/glut.h>

#include "overlay/LanguageRow.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "texts/VisitorTexts.h"

namespace {

SceneMenu* currentMenu() {
    Scene* scene = SceneManager::instance().current();
    if (!scene) return nullptr;
    for (Widget* w : scene->overlay().widgets())
        if (auto* menu = dynamic_cast<SceneMenu*>(w)) return menu;
    return nullptr;
}

}  // namespace

void TouchPointer::mouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON) return;
    SceneMenu* menu = currentMenu();
    if (state == GLUT_DOWN) {
        fingerDown_ = true;
        languageTapped_ = false;
        if (languageRow_) {
            const double ppu = OverlayScale::pixelsPerUnit();
            const Vector2 at = OverlayScale::toUnits(Vector2(x, Application::windowHeight() - y));
            const int code = LanguageRow::codeAt(at, Application::windowWidth() / ppu, Application::windowHeight() / ppu,
                                                 languageRowScale_);
            if (code >= 0) {  // its lift goes nowhere either
                languageTapped_ = true;
                PointerRouter::dropTarget();
                setVisitorLanguage(languageAt(code).language);
                // The press never reaches the router, which would have asked for a frame.
                FramePacer::request();
                return;
            }
        }
        PointerRouter::mouse(button, state, x, y);
        // Must follow the routed press, which updates the router's target and pointer. With
        // openness already 1 the menu is not remembered, so the lift drops it.
        const bool onIcon = menu && PointerRouter::target() == menu && menu->contains(PointerRouter::pointer());
        tappedMenu_ = onIcon && menu->openness < 1 ? menu : nullptr;
        return;
    }
    // A lift whose press was forgotten, by reset() or by motion without a button, ends here.
    if (state != GLUT_UP || !fingerDown_) return;
    fingerDown_ = false;
    if (languageTapped_) {
        languageTapped_ = false;
        return;
    }
    if (menu && PointerRouter::target() == menu && menu->openness > 0) {
        const Vector2 at = OverlayScale::toUnits(Vector2(x, Application::windowHeight() - y));
        // Set before the lift is routed, so the row under the finger is in place when release()
        // runs.
        menu->hoveredRow = SceneMenu::rowAt(at.y - menu->position.y, SceneManager::instance().count(), menu->openness);
    }
    PointerRouter::mouse(button, state, x, y);
    if (tappedMenu_)
        tappedMenu_->direction = 1;  // the menu stays the target, open, until a touch elsewhere
    else
        PointerRouter::dropTarget();
    tappedMenu_ = nullptr;
}

void TouchPointer::motion(int x, int y) {
    if (!fingerDown_) {  // another button held: the pointer only moves
        passiveMotion(x, y);
        return;
    }
    if (languageTapped_) return;  // a finger sliding off a code drags nothing
    PointerRouter::motion(x, y);
}

void TouchPointer::passiveMotion(int x, int y) {
    fingerDown_ = false;  // no button is held, whatever became of the lift
    PointerRouter::passiveMotion(x, y);
}

// The language row's visibility and scale stay as set.
void TouchPointer::reset() {
    fingerDown_ = false;
    languageTapped_ = false;
    tappedMenu_ = nullptr;
}
