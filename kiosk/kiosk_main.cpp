// velaridomo-kiosk: the viewer full screen for an exhibition hall. The idle
// time before it goes back to the start and the window's samples a pixel are
// fixed when it is built.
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

int main(int argc, char** argv) {
    std::string error;
    if (!useLanguageEnvironment(std::getenv("VELARIDOMO_LANGUAGE"), &error)) {
        std::fprintf(stderr, "velaridomo-kiosk: %s\n", error.c_str());
        return 2;
    }
    return KioskWindow::run(argc, argv, VELARIDOMO_IDLE_SECONDS, VELARIDOMO_KIOSK_SAMPLES);
}
