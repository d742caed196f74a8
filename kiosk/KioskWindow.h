// KioskWindow: the kiosk's one full-screen window on the display it starts on,
// with the pointer hidden and the screen kept on, and its ending on SIGTERM or
// SIGINT.
#pragma once

struct _XDisplay;

namespace KioskWindow {

/// How the kiosk is built to behave (build settings, see kiosk_main.cpp).
struct Settings {
    int idleSeconds = 120;   // without input, back to the start; 0 never
    int samples = 4;         // samples a pixel where a graphics card draws them; 0 or 1 none
    int sleepMinutes = 30;   // without input, no motion and no frames until a touch; 0 never
    int attractFps = 30;     // frames a second of the attract turn
    int displayWaitSeconds = 5;  // how long a display that is not there yet is waited for
};

/// Waits for the X display to accept a connection, up to the settings' wait, then glutInit,
/// a full-screen window without decorations or pointer, the screen saver and the monitor's
/// power saving off, the kiosk's callbacks (key repeats ignored), the start-up playlist, then
/// the main loop until SIGTERM, SIGINT or the window closes; returns 0 then, with the screen
/// saver and power saving as they were. Without a display it says so in one line and returns 1.
int run(int argc, char** argv, const Settings& settings);

/// Tries to connect to the X display the DISPLAY variable names (or displayName) every
/// quarter of a second for up to seconds; the first connection that succeeds, or null. The
/// caller closes it (XCloseDisplay), once GLUT has its own: an X server resets when its last
/// client leaves, and refuses connections while it does.
_XDisplay* waitForDisplay(double seconds, const char* displayName = nullptr);

/// The screen-sized window, full screen and without a pointer drawn over it, made current;
/// returns its GLUT id. With samples above 1 it asks for a multisampled window of that many
/// samples a pixel where the GL offers one and renders on a graphics card: a renderer the GL
/// reports as not accelerated gets a plain window from the start (unless evenInSoftware, for
/// measuring); where the GL cannot say before a window exists, the multisampled window is
/// dropped again for a plain one on a software renderer. GLUT must be initialised.
int createWindow(int samples, bool evenInSoftware = false);

/// Whether multisampling is worth its cost on the GL of this renderer string: not on Mesa's
/// software renderers, which run each sample on the processor.
bool samplesPayOff(const char* renderer);

/// Whether the GL of the X display (DISPLAY) renders on a graphics card, asked before any window
/// exists (GLX_MESA_query_renderer): 1 yes, 0 no (a software renderer), -1 the GL cannot say.
int acceleratedRenderer();

/// Set by the SIGTERM and SIGINT handlers; the kiosk leaves its main loop at the next tick.
bool stopRequested();

}  // namespace KioskWindow
