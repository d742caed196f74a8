// Kiosk: the viewer as an exhibition hall runs it. Its controls are sized for
// the screen (an overlay space 600 units high), every control answers a touch
// (a pointer that jumps to the finger and presses), visitors have no key that
// leads out, and after a while without anybody it goes back to how it started
// and turns the model slowly by itself until the next touch.
#pragma once

#include "kiosk/KioskStartState.h"

class Rotator;
class SceneMenu;

class Kiosk {
public:
    /// Height of the overlay space in units, whatever the screen's size.
    static constexpr double overlayUnitsHigh = 600;
    /// The attract turn about the screen's vertical axis: one turn in 40 s.
    static constexpr double attractDegreesPerMs = 360.0 / 40000;

    /// idleSeconds without input sends the kiosk back to the start; 0 never does.
    explicit Kiosk(int idleSeconds);

    /// Keeps the state of every scene as the fresh start (the playlist must be loaded, no
    /// input or frame yet) and begins the attract turn.
    void begin();
    /// Goes back to the start after the idle time since the last input; true when it did.
    /// Called from a timer, between frames.
    bool tick();
    /// The first playlist scene with every scene, control, rotator and colour as at the start,
    /// the editor hidden and the menu folded; the attract turn begins.
    void returnToStart();
    /// The attract turn is on: nobody has touched anything since the start or the return.
    bool attracting() const { return attractRotator_ != nullptr; }

    /// GLUT reshape: the overlay scale for the new height, then the viewer's reshape.
    void reshape(int width, int height);
    /// GLUT mouse button: pointer routing, with a tap on the menu's icon opening it for good
    /// and a tap on a title selecting the title under the finger.
    void mouse(int button, int state, int x, int y);
    /// GLUT motion with a button held.
    void motion(int x, int y);
    /// GLUT motion with no button held.
    void passiveMotion(int x, int y);
    /// GLUT keyboard: only S or s (the colour editor) does anything.
    void keyboard(unsigned char key);
    /// GLUT special keys: only the scene keys (Left, Right, Page Up, Page Down) do anything.
    void special(int key);

private:
    void noteInput();
    SceneMenu* currentMenu() const;

    int idleMs_;
    int lastInput_ = 0;
    bool inputSinceStart_ = false;
    Rotator* attractRotator_ = nullptr;  // the rotator the attract turn spins, while it does
    SceneMenu* tappedMenu_ = nullptr;    // a press on the folded menu's icon, until its release
    KioskStartState start_;
};
