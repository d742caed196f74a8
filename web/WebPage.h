// WebPage: the viewer in a browser. The page's script (web/shell.js) sizes the
// canvas in device pixels and hands pointer, key and fragment events to the
// functions here, which drive the same shell as the viewer and the kiosk: the
// kiosk's overlay space and touch handling, the viewer's keys less the ones that
// would end a program, and frames on the browser's animation frames, none while
// nothing moves. The URL's fragment names the scene shown. The kiosk's row of
// language codes sits at the top right; a tap on a code switches every text, and
// the page's script keeps the choice in the URL (?lang=).
#pragma once

namespace WebPage {

/// Height of the overlay space in units on screens of 4:3 and wider, as the kiosk's.
constexpr double overlayUnitsHigh = 600;
/// Width of the overlay space in units on screens narrower than 4:3: every control stays on
/// screen, and the 3D view keeps the width of a 4:3 view, so the model stays whole.
constexpr double overlayUnitsWide = 800;

/// The language row's largest scale: in a space 800 units wide or 600 high (every space is one
/// or the other) a larger row would reach the open menu, which at this scale it clears by 65
/// units.
constexpr double largestLanguageRowScale = 2.5;

/// The language row's scale (LanguageRow) where an overlay unit is that many CSS pixels: on
/// phones and small windows, where a unit is less than a CSS pixel, the row keeps the size it
/// has on an 800 x 600 page (its targets 20 CSS pixels across, its small letters nearly 7 CSS
/// pixels high), up to the largest scale (a window under 320 x 240 CSS pixels has it smaller);
/// elsewhere it is the kiosk's row. The rest of the overlay keeps its scale: the top right
/// corner, where the row grows, is free of every scene's controls.
inline double languageRowScale(double cssPixelsPerUnit) {
    if (!(cssPixelsPerUnit > 0) || cssPixelsPerUnit >= 1) return 1;
    return 1 / cssPixelsPerUnit < largestLanguageRowScale ? 1 / cssPixelsPerUnit : largestLanguageRowScale;
}

/// Pointer event kinds as the page's script sends them.
enum PointerKind { Press = 0, Drag = 1, Release = 2, Hover = 3 };

/// The page's entry: the clock (--time MS freezes it, for tests), the WebGL context on the
/// canvas (WebGL 2, or WebGL 1), the playlist, and the scene the argument names (the first
/// when it names none). Without WebGL the page shows its sentence instead. Returns the
/// process status, 0; the browser's event loop runs the rest.
int start(int argc, char** argv);

/// The canvas is now width x height device pixels, ratio of them to a CSS pixel.
void resize(int width, int height, double ratio);
/// A pointer event at (x, y) in device pixels from the canvas's top-left corner, which
/// happened ageMs ago (the browser may hand events over late, several at once).
void pointer(int kind, int x, int y, int ageMs);
/// A key with a character (GLUT's keyboard callback).
void key(unsigned char key);
/// A key without one (GLUT's special keys).
void special(int key);
/// The URL's fragment changed: show the scene it names, the first one for a name unknown.
void fragmentChanged();

}  // namespace WebPage
