#include "kiosk/ScreenKeeper.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

ScreenKeeper::ScreenKeeper(const char* displayName) : display_(XOpenDisplay(displayName)) {
    if (!display_) return;
    XGetScreenSaver(display_, &saved_.timeout, &saved_.interval, &saved_.preferBlanking, &saved_.allowExposures);
    XSetScreenSaver(display_, 0, saved_.interval, DontPreferBlanking, saved_.allowExposures);
    XResetScreenSaver(display_);
    int eventBase = 0, errorBase = 0;
    // Asked first: the other DPMS calls complain on stderr where the extension is missing.
    if (DPMSQueryExtension(display_, &eventBase, &errorBase) && DPMSCapable(display_)) {
        saved_.hasDpms = true;
        CARD16 level = 0;
        BOOL enabled = False;
        DPMSInfo(display_, &level, &enabled);
        saved_.dpmsEnabled = enabled;
        // Switching DPMS off also brings the monitor back on (forcing a level instead would be
        // an error while DPMS is off).
        DPMSDisable(display_);
    }
    XFlush(display_);
}

ScreenKeeper::~ScreenKeeper() {
    if (!display_) return;
    XSetScreenSaver(display_, saved_.timeout, saved_.interval, saved_.preferBlanking, saved_.allowExposures);
    if (saved_.hasDpms && saved_.dpmsEnabled) DPMSEnable(display_);
    XCloseDisplay(display_);  // flushes the requests first
}
