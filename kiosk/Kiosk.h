// Kiosk: the viewer as an exhibition hall runs it. Its controls are sized for
// the screen (an overlay space at least 800 x 600 units, the viewer's window,
// at any aspect) and the 3D view keeps the window's horizontal field; every
// control answers a touch (a pointer that jumps to the finger and presses),
// nothing hidden takes one, visitors have no key that leads out, and after a
// while without anybody it goes back to how it started and turns the model
// slowly by itself, inviting a touch, until the next touch; after a longer
// while it stops turning and draws nothing until somebody comes.
#pragma once

#include "kiosk/KioskStartState.h"
#include "shell/TouchPointer.h"
#include "overlay/Caption.h"

class Rotator;
class SceneMenu;

class Kiosk {
public:
    /// The overlay space is at least this many units wide and high, whatever the screen:
    /// the viewer's window, for which every control was placed.
    static constexpr double overlayUnitsWide = 800;
    static constexpr double overlayUnitsHigh = 600;
    /// The attract turn about the screen's vertical axis: one turn in 40 s.
    static constexpr double attractDegreesPerMs = 360.0 / 40000;
    /// The scene title's and the invitation's stroke scale, and where their panels' tops are.
    static constexpr double titleScale = 0.14;
    static constexpr double titleFromTop = 10;
    static constexpr double invitationScale = 0.2;
    static constexpr double invitationGap = 10;  // between the title's panel and the invitation's

    /// idleSeconds without input sends the kiosk back to the start (0: never); sleepMinutes
    /// without input stops every motion and with it the frames, until the next touch (0: never);
    /// the attract turn is drawn at attractFps frames a second (1 to 60).
    /// Sets the hall's ways for the process's overlays and views (fitted field of view, unseen
    /// widgets taking no input, dark menu titles, the cues over the overlay) until destroyed.
    explicit Kiosk(int idleSeconds, int sleepMinutes = 0, int attractFps = 30);
    /// Gives the process back the viewer's ways.
    ~Kiosk();
    Kiosk(const Kiosk&) = delete;
    Kiosk& operator=(const Kiosk&) = delete;

    /// Keeps the state of every scene as the fresh start (the playlist must be loaded, no
    /// input or frame yet) and begins the attract turn.
    void begin();
    /// Called from a timer, between frames: goes back to the start after the idle time since
    /// the last input, or to sleep after the sleep time; a button held down is somebody there.
    /// True when it went back to the start.
    bool tick();
    /// The first playlist scene with every scene, control, rotator and colour as at the start,
    /// the editor hidden and the menu folded; the attract turn begins.
    void returnToStart();
    /// The attract turn is on: nobody has touched anything since the start or the return.
    bool attracting() const { return attracting_; }
    /// Asleep: nothing moves and no frame is drawn until the next input.
    bool asleep() const { return asleep_; }

    /// GLUT reshape: the overlay scale for the screen, then the viewer's reshape.
    void reshape(int width, int height);
    /// GLUT mouse button: only the first button (a finger) does anything. Pointer routing,
    /// with a tap on the menu's icon opening it for good and a tap on a title selecting the
    /// title under the finger; after a lift nothing stays highlighted.
    void mouse(int button, int state, int x, int y);
    /// GLUT motion with a button held: a drag when it is the first button.
    void motion(int x, int y);
    /// GLUT motion with no button held.
    void passiveMotion(int x, int y);
    /// GLUT keyboard: only S or s (the colour editor) does anything.
    void keyboard(unsigned char key);
    /// GLUT special keys: only the scene keys (Left, Right, Page Up, Page Down) do anything.
    void special(int key);

    /// The cues drawn over the overlay (Application::setOverlayExtras): the current scene's
    /// title at the top centre, the language row at the top right (LanguageRow; a first touch
    /// on a code shows that language and goes no further) and, during the attract turn, the
    /// invitation to touch under the title. None while the colour editor is shown.
    void drawCues(double unitsWide, double unitsHigh) const;
    /// Where drawCues puts the current scene's title, and the invitation, in a space of that size.
    Caption::Box titleBox(double unitsWide, double unitsHigh) const;
    Caption::Box invitationBox(double unitsWide, double unitsHigh) const;

private:
    void noteInput();
    void beginAttract();
    void fallAsleep();
    bool cuesShown() const;

    int idleMs_;
    int sleepMs_;
    long long attractPeriodUs_;
    int lastInput_ = 0;
    bool inputSinceStart_ = false;
    bool attracting_ = false;
    bool asleep_ = false;
    Rotator* attractRotator_ = nullptr;  // the rotator the attract turn spins, while it does
    TouchPointer touch_;                 // routes the visitor's fingers
    KioskStartState start_;
};
