// KioskWindow: the kiosk's one full-screen window on the display it starts on,
// with the pointer hidden, and its ending on SIGTERM or SIGINT.
#pragma once

namespace KioskWindow {

/// glutInit, a full-screen window without decorations or pointer (multisampled with `samples`
/// samples a pixel where the GL offers it), the kiosk's callbacks, the start-up playlist, then
/// the main loop until SIGTERM, SIGINT or the window closes; returns 0 then.
int run(int argc, char** argv, int idleSeconds, int samples);

/// The screen-sized window, full screen and without a pointer drawn over it, made current;
/// returns its GLUT id. With samples above 1 it asks for a multisampled window of that many
/// samples a pixel, and takes a plain one where the GL has none or renders in software (unless
/// evenInSoftware, for measuring). GLUT must be initialised.
int createWindow(int samples, bool evenInSoftware = false);

/// Whether multisampling is worth its cost on the GL of this renderer string: not on Mesa's
/// software renderers, which run each sample on the processor.
bool samplesPayOff(const char* renderer);

/// Set by the SIGTERM and SIGINT handlers; the kiosk leaves its main loop at the next tick.
bool stopRequested();

}  // namespace KioskWindow
