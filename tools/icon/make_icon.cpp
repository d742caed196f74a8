// Draws the program's icon from its own logo widget, at rest, on the
// viewer's background colour, and writes it as a PNG.
// usage: velaridomo-icon SIZE OUT.png
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "still/OffscreenFrame.h"
#include "still/StillRenderer.h"
#include "geom/Clock.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/Logo.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: velaridomo-icon SIZE OUT.png (SIZE 16 to 1024)\n");
        return 2;
    }
    if (!openHiddenGlContext("velaridomo-icon")) {
        std::fprintf(stderr, "velaridomo-icon: needs an X display to render on (set DISPLAY)\n");
        return 2;
    }

    OffscreenFrame frame(size, size);
    if (!frame.ok()) {
        std::fprintf(stderr, "velaridomo-icon: %s\n", frame.error().c_str());
        return 2;
    }
    frame.bind();
    glClearColor(backgroundColor[0] / 255.0f, backgroundColor[1] / 255.0f, backgroundColor[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // At rest the mark spans about -21 to 58 px from the logo's centre on both
    // axes (ring below-left, arms up-right): frame that box with a margin.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-28, 64, -28, 64, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    Clock::freeze(0);
    Logo logo;
    logo.draw();
    glFinish();
    std::string error;
    if (!writePng(argv[2], size, size, frame.readRgb(), &error)) {
        std::fprintf(stderr, "velaridomo-icon: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
