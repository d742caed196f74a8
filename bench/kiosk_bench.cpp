// The kiosk's frame at the screen's size, in its own full-screen window as the
// kiosk opens it (multisampled or not), for every registered scene: the median
// time from the start of a frame to the end of its buffer swap. Run it with
// scripts/bench-kiosk.sh, which limits Mesa's renderer to two threads.
// usage: velaridomo-kiosk-bench SAMPLES [FRAMES]
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskWindow.h"
#include "bench/BenchSupport.h"
#include "geom/Clock.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: velaridomo-kiosk-bench SAMPLES [FRAMES]\n");
        return 2;
    }
    const int samplesAsked = std::atoi(argv[1]);
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    glutInit(&argc, argv);
    KioskWindow::createWindow(samplesAsked, true);  // measured in software too
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glutDisplayFunc([] {});  // frames are drawn below, one after another
    for (int i = 0; i < 20; ++i) glutMainLoopEvent();  // mapped, at its size

    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    for (Scene* scene : manager.registered()) manager.addToPlaylist(scene->name());
    Kiosk kiosk(0);
    manager.current()->setupProjection(width, height);
    manager.current()->setupLighting();
    kiosk.reshape(width, height);
    Clock::freeze(1000);  // nothing moves: every frame draws the same picture
    std::printf("%dx%d, %d samples a pixel (asked %d), median of %d frames\n", width, height, samples, samplesAsked,
                frames);
    for (int s = 0; s < manager.count(); ++s) {
        manager.select(s);
        std::vector<double> times;
        for (int f = 0; f < frames + 3; ++f) {
            const auto start = std::chrono::steady_clock::now();
            Application::drawFrame();
            glutSwapBuffers();
            glFinish();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (f >= 3) times.push_back(took.count());  // after the first frames' caches
        }
        std::printf("%-18s %7.1f ms\n", manager.current()->name().c_str(), median(times));
    }
    return 0;
}
