// TouchPointer: pointer routing that a finger can drive. A touch screen moves the
// pointer straight to where the finger lands, presses and lifts without
// travelling, so nothing may depend on hovering first: the scene menu's icon
// unfolds the menu on the press and it stays open after the lift, and the title
// chosen is the one under the lift, whether a frame has drawn its highlight or
// not. Only the first button counts (a finger), and after a lift nothing stays
// highlighted. A code of the language row, when shown, takes the touch whole.
// Everything else is the plain PointerRouter's. The kiosk and the
// web page route through it.
#pragma once

class SceneMenu;

class TouchPointer {
public:
    /// GLUT mouse button, in window pixels with y down.
    void mouse(int button, int state, int x, int y);
    /// GLUT motion with a button held: a drag when it is the first button.
    void motion(int x, int y);
    /// GLUT motion with no button held.
    void passiveMotion(int x, int y);
    /// A finger is down (pressed and not yet lifted).
    bool fingerDown() const { return fingerDown_; }
    /// Forgets the press in progress (a return to the start in the middle of one).
    void reset();
    /// Whether the row of language codes is on screen, and at what scale (LanguageRow),
    /// so that a press on a code switches the visitor's language and goes no further.
    void showLanguageRow(bool shown, double scale = 1) {
        languageRow_ = shown;
        languageRowScale_ = scale;
    }

private:
    bool fingerDown_ = false;
    bool languageRow_ = false;
    double languageRowScale_ = 1;
    bool languageTapped_ = false;      // the held finger pressed a language code
    SceneMenu* tappedMenu_ = nullptr;  // a press on the folded menu's icon, until its release
};
