// Picking memory: clicks the map scene "Moebius6" as visitors do, through the
// pointer callbacks, with a frame drawn between clicks, and prints the
// resident memory as the clicks add up, and the median time of a press.
// The clicks walk a column of pixels across the band, so they land on
// regions, borders, the band's sides and the background alike.
// usage: velaridomo-pick-bench [PRESSES]   (default 2000)
#include "gl/GlFace.h"
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "shell/Application.h"
#include "still/OffscreenFrame.h"
#include "shell/PointerRouter.h"
#include "bench/BenchSupport.h"
#include "geom/Clock.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

constexpr int width = 800;
constexpr int height = 600;
constexpr int warmUpPresses = 20;
constexpr int reportEvery = 250;

bool parseCount(const char* text, int* count) {
    const std::string s = text;
    if (s.empty() || s.size() > 7 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    *count = std::atoi(text);
    return *count > 0;
}

}  // namespace

int main(int argc, char** argv) {
    int presses = 2000;
    if (argc > 2 || (argc == 2 && !parseCount(argv[1], &presses))) {
        std::fprintf(stderr, "usage: velaridomo-pick-bench [PRESSES] (a whole number from 1 to 9999999)\n");
        return 2;
    }
    if (!openHiddenGlContext("velaridomo-pick-bench")) {
        std::fprintf(stderr, "velaridomo-pick-bench: needs an X display to render on (set DISPLAY)\n");
        return 2;
    }
    OffscreenFrame frame(width, height);
    if (!frame.ok()) {
        std::fprintf(stderr, "velaridomo-pick-bench: %s\n", frame.error().c_str());
        return 2;
    }
    frame.bind();

    SceneManager& manager = SceneManager::instance();
    Scene* scene = manager.find("Moebius6");
    if (!scene) {
        std::fprintf(stderr, "velaridomo-pick-bench: no scene named 'Moebius6'\n");
        return 2;
    }
    Clock::freeze(1000);
    manager.clearPlaylist();
    manager.addToPlaylist("Moebius6");
    scene->setupProjection(width, height);
    scene->setupLighting();
    Application::reshape(width, height);
    Application::drawFrame();

    // GLUT coordinates (y down) of the column x = 400, rows 200 ... 399: the band's
    // near and far sides at the start orientation, with the sky between and around.
    auto click = [&](int i) {
        const int x = 400, y = 200 + i % 200;
        PointerRouter::passiveMotion(x, y);
        PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        Clock::advance(30);
        PointerRouter::mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        Clock::advance(16);
    };

    for (int i = 0; i < warmUpPresses; ++i) {
        click(i);
        Application::drawFrame();
        glFinish();
    }
    const long start = residentKilobytes();
    std::printf("%8s %14s %12s\n", "presses", "resident MB", "growth MB");
    std::printf("%8d %14.1f %12.1f\n", 0, start / 1024.0, 0.0);
    std::vector<double> times;
    for (int i = 1; i <= presses; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        click(warmUpPresses + i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        Application::drawFrame();
        glFinish();  // as the viewer's buffer swap ends each frame
        if (i % reportEvery == 0 || i == presses) {
            const long now = residentKilobytes();
            std::printf("%8d %14.1f %12.1f\n", i, now / 1024.0, (now - start) / 1024.0);
            std::fflush(stdout);
        }
    }
    std::printf("median press (pick included): %.2f ms\n", median(times));
    return 0;
}
