// Draws a freshly started all-scenes kiosk's scene tour at a given clock
// reading into a file of raw RGB frames, for the test of the kiosk's return
// to the start, which compares its own frames with these.
// usage: kiosk_fresh_frames OUT WIDTH HEIGHT CLOCK_MS
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "kiosk/Kiosk.h"
#include "still/OffscreenFrame.h"
#include "geom/Clock.h"
#include "kiosk/KioskTestSupport.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: kiosk_fresh_frames OUT WIDTH HEIGHT CLOCK_MS\n");
        return 2;
    }
    if (!openHiddenGlContext("kiosk_fresh_frames")) return 1;
    OffscreenFrame frame(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!frame.ok()) {
        std::fprintf(stderr, "kiosk_fresh_frames: %s\n", frame.error().c_str());
        return 1;
    }
    frame.bind();
    Clock::freeze(std::atoi(argv[4]));
    Kiosk kiosk(2);
    startKiosk(kiosk, frame);
    std::ofstream out(argv[1], std::ios::binary);
    for (const auto& f : sceneTour(frame)) out.write(reinterpret_cast<const char*>(f.data()), f.size());
    return out.good() ? 0 : 1;
}
