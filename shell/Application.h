// The application shell: the window's callbacks, which forward to the current
// scene and its overlay.
#pragma once

namespace Application {

/// Width of the area drawn into: the window's as last reported by reshape, or the
/// driver's largest viewport when the window is wider; 0 before the first reshape.
int windowWidth();
/// Height of the whole window as last reported by reshape (GLUT's pointer rows count
/// down from its top); 0 before it.
int windowHeight();

/// glutInit, the window and the callbacks, the start-up step, then the main loop (never returns).
int run(int argc, char** argv);
/// Loads the start-up playlist and sets up its first scene.
void startup();

/// Draws one frame (scene clear, 3D view, overlay) without swapping buffers.
void drawFrame();
/// The overlay pass of drawFrame: the current scene's overlay in overlay units
/// (OverlayScale) over the window, its lines the base width times the scale, then what
/// setOverlayExtras named.
void drawOverlay();
/// Something a program draws over every scene's overlay, in overlay units with lighting and
/// depth test off, given the overlay space's width and height; null for nothing (the viewer).
void setOverlayExtras(void (*draw)(double unitsWide, double unitsHigh));
/// The width of the overlay's lines at a scale of 1 (1 unless set): a frame drawn at
/// N times the picture's size to be averaged down sets N, so its lines come out as wide.
void setBaseLineWidth(double width);
/// GLUT display callback, and a web page's animation frame (with nothing to swap there):
/// drawFrame, then swap, paced by FramePacer (no idle callback:
/// frames come after input and while something moves).
void display();
/// GLUT reshape callback.
void reshape(int width, int height);
/// GLUT keyboard callback.
void keyboard(unsigned char key, int x, int y);
/// GLUT special-key callback (only with GLUT's GL): F1 to F3 end the process, Left and Page Up
/// step back, Right and Page Down on.
void special(int key, int x, int y);
/// Shows the playlist scene `step` places on from the current one, if there is one (no
/// wrap-around); counts as input for frame pacing either way.
void stepScene(int step);

}  // namespace Application
