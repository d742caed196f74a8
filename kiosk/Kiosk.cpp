#include "kiosk/Kiosk.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "geom/Clock.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/Caption.h"
#include "overlay/LanguageRow.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayScale.h"
#include "overlay/PixelMath.h"
#include "overlay/SceneMenu.h"
#include "overlay/StrokeText.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/PointerRouter.h"
#include "texts/VisitorTexts.h"
#include "view/FieldOfView.h"
#include "view/Rotator.h"

namespace {

const Kiosk* theKiosk = nullptr;  // the one whose cues the overlay pass draws

void drawKioskCues(double unitsWide, double unitsHigh) {
    if (theKiosk) theKiosk->drawCues(unitsWide, unitsHigh);
}

constexpr double captionMargin = 20;  // units kept free beside a caption's panel
constexpr double captionStroke = 1.5; // units: bolder than the controls' hairlines, for reading across a hall
constexpr double rowGap = 10;         // units between the title's panel and the language row's

// The title stays centred, so it keeps the row's width from both sides.
double titleMargin(double unitsWide, double unitsHigh) {
    return std::max(captionMargin, unitsWide - LanguageRow::panel(unitsWide, unitsHigh).left + rowGap);
}

}  // namespace

Kiosk::Kiosk(int idleSeconds, int sleepMinutes, int attractFps)
    : idleMs_(idleSeconds > 0 ? idleSeconds * 1000 : 0),
      sleepMs_(sleepMinutes > 0 ? sleepMinutes * 60000 : 0),
      attractPeriodUs_(FramePacer::periodForRate(attractFps)) {
    FieldOfView::setFitting(true);
    Overlay::setUnseenWidgetsTakeInput(false);
    SceneMenu::setDarkTitles(true);
    theKiosk = this;
    Application::setOverlayExtras(drawKioskCues);
}

Kiosk::~Kiosk() {
    Application::setOverlayExtras(nullptr);
    theKiosk = nullptr;
    SceneMenu::setDarkTitles(false);
    Overlay::setUnseenWidgetsTakeInput(true);
    FieldOfView::setFitting(false);
    FramePacer::setPeriodUs(FramePacer::framePeriodUs);
    FramePacer::setPaused(false);
}

void Kiosk::begin() {
    start_.capture();
    lastInput_ = Clock::now();
    inputSinceStart_ = false;
    asleep_ = false;
    touch_.reset();
    beginAttract();
}

void Kiosk::beginAttract() {
    attracting_ = true;
    Scene* scene = SceneManager::instance().current();
    attractRotator_ = scene ? scene->rotator() : nullptr;
    if (attractRotator_) attractRotator_->setSpin(attractDegreesPerMs, 0);
    FramePacer::setPeriodUs(attractPeriodUs_);
}

bool Kiosk::tick() {
    const int now = Clock::now();
    // A finger resting on the screen is somebody there, moving or not.
    if (touch_.fingerDown()) {
        lastInput_ = now;
        return false;
    }
    const int quiet = elapsedMs(now, lastInput_);
    if (idleMs_ > 0 && inputSinceStart_ && quiet >= idleMs_) {
        returnToStart();
        return true;
    }
    if (sleepMs_ > 0 && !asleep_ && quiet >= sleepMs_) fallAsleep();
    return false;
}

// The last picture stays on the screen, which the kiosk keeps on; the hall's
// own power schedule switches it off at night.
void Kiosk::fallAsleep() {
    asleep_ = true;
    if (attractRotator_) attractRotator_->setSpin(0, 0);
    if (Scene* scene = SceneManager::instance().current())
        if (Rotator* r = scene->rotator()) r->setSpin(0, 0);
    FramePacer::setPaused(true);
}

void Kiosk::returnToStart() {
    PointerRouter::reset();
    touch_.reset();
    start_.restore();
    restoreDefaultLanguage();  // the next visitor finds the hall's language
    SceneManager::instance().select(0);
    inputSinceStart_ = false;
    beginAttract();
    FramePacer::request();
}

// Any event counts: a visitor is there. The first one also ends the attract
// turn, before the event itself is handled, so that a flick it starts stays;
// the invitation goes with it, and frames come at the full rate again.
void Kiosk::noteInput() {
    lastInput_ = Clock::now();
    inputSinceStart_ = true;
    asleep_ = false;
    if (attracting_) {
        if (attractRotator_) attractRotator_->setSpin(0, 0);
        attractRotator_ = nullptr;
        attracting_ = false;
        FramePacer::setPeriodUs(FramePacer::framePeriodUs);
    }
    FramePacer::input();
}

void Kiosk::reshape(int width, int height) {
    OverlayScale::setPixelsPerUnit(OverlayScale::forMinimumSpace(width, height, overlayUnitsWide, overlayUnitsHigh));
    Application::reshape(width, height);
}

// A finger, through TouchPointer; wheels and other buttons are no fingers, and
// no visitor either.
void Kiosk::mouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON) return;
    noteInput();
    touch_.showLanguageRow(cuesShown());
    touch_.mouse(button, state, x, y);
}

void Kiosk::motion(int x, int y) {
    noteInput();
    touch_.motion(x, y);
}

void Kiosk::passiveMotion(int x, int y) {
    noteInput();
    touch_.passiveMotion(x, y);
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

Caption::Box Kiosk::titleBox(double unitsWide, double unitsHigh) const {
    Scene* scene = SceneManager::instance().current();
    const std::string title = scene ? scene->title() : std::string();
    return Caption::place(unitsWide, unitsHigh, strokeStringWidth(GLUT_STROKE_ROMAN, title), titleFromTop, titleScale,
                          titleMargin(unitsWide, unitsHigh));
}

Caption::Box Kiosk::invitationBox(double unitsWide, double unitsHigh) const {
    const Caption::Box title = titleBox(unitsWide, unitsHigh);
    return Caption::place(unitsWide, unitsHigh, strokeStringWidth(GLUT_STROKE_ROMAN, visitorTexts().touchInvitation),
                          unitsHigh - title.bottom + invitationGap, invitationScale, captionMargin);
}

// While the operator sets the colour, the editor near the top stays clear.
bool Kiosk::cuesShown() const {
    Scene* scene = SceneManager::instance().current();
    return scene && scene->overlay().colorEditor()->hidden;
}

void Kiosk::drawCues(double unitsWide, double unitsHigh) const {
    if (!cuesShown()) return;
    Scene* scene = SceneManager::instance().current();
    Caption::draw(scene->title(), titleBox(unitsWide, unitsHigh), captionStroke);
    LanguageRow::draw(unitsWide, unitsHigh);
    if (attracting_) Caption::draw(visitorTexts().touchInvitation, invitationBox(unitsWide, unitsHigh), captionStroke * 1.5);
}
