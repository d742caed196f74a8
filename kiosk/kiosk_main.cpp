// velaridomo-kiosk: the viewer full screen for an exhibition hall. The idle
// time before it goes back to the start, the window's samples a pixel, the
// time before it sleeps and the attract turn's frame rate are fixed when it is
// built.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kiosk/KioskWindow.h"
#include "texts/VisitorTexts.h"

#ifndef VELARIDOMO_IDLE_SECONDS
#define VELARIDOMO_IDLE_SECONDS 120
#endif

#ifndef VELARIDOMO_KIOSK_SAMPLES
#define VELARIDOMO_KIOSK_SAMPLES 4
#endif

#ifndef VELARIDOMO_SLEEP_MINUTES
#define VELARIDOMO_SLEEP_MINUTES 30
#endif

#ifndef VELARIDOMO_ATTRACT_FPS
#define VELARIDOMO_ATTRACT_FPS 30
#endif

int main(int argc, char** argv) {
    std::string error;
    if (!useLanguageEnvironment(std::getenv("VELARIDOMO_LANGUAGE"), &error)) {
        std::fprintf(stderr, "velaridomo-kiosk: %s\n", error.c_str());
        return 2;
    }
    KioskWindow::Settings settings;
    settings.idleSeconds = VELARIDOMO_IDLE_SECONDS;
    settings.samples = VELARIDOMO_KIOSK_SAMPLES;
    settings.sleepMinutes = VELARIDOMO_SLEEP_MINUTES;
    settings.attractFps = VELARIDOMO_ATTRACT_FPS;
    return KioskWindow::run(argc, argv, settings);
}
