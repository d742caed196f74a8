// Soak of the ES 2 back end: every scene of the catalogue in one playlist, driven by
// a seeded random stream of pointer events, keys and clock steps through the shell's
// own routing, drawn into an offscreen frame with no X server. After every frame the
// back end must report no GL error, and the matrix stacks and switches must be as the
// viewer leaves them. A failure names its seed, scene and frame.
// usage: es2_soak [SEED] [FRAMES-A-SCENE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "geom/Clock.h"
#include "gl/es2/Backend.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/PointerRouter.h"
#include "still/OffscreenFrame.h"

namespace {

constexpr int width = 800;
constexpr int height = 600;
// GLUT's button states, as the pointer callbacks take them.
constexpr int buttonDown = 0;
constexpr int buttonUp = 1;

std::string stateProblems() {
    Backend& gl = Backend::instance();
    std::string problems;
    const GLenum error = gl.error();
    if (error != GL_NO_ERROR) problems += "GL error " + std::to_string(error) + "; ";
    GLint depth = 0;
    gl.getIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    if (depth != 1) problems += "modelview stack " + std::to_string(depth) + " deep; ";
    gl.getIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    if (depth != 1) problems += "projection stack " + std::to_string(depth) + " deep; ";
    GLint mode = 0;
    gl.getIntegerv(GL_MATRIX_MODE, &mode);
    if (mode != GL_MODELVIEW) problems += "matrix mode not modelview; ";
    if (!gl.isEnabled(GL_LIGHTING)) problems += "lighting off; ";
    if (!gl.isEnabled(GL_DEPTH_TEST)) problems += "depth test off; ";
    if (gl.isEnabled(GL_BLEND)) problems += "blending on; ";
    if (gl.isEnabled(GL_TEXTURE_2D)) problems += "texture on; ";
    GLboolean mask = GL_FALSE;
    gl.getBooleanv(GL_DEPTH_WRITEMASK, &mask);
    if (!mask) problems += "depth writes off; ";
    GLfloat lineWidth = 0;
    gl.getFloatv(GL_LINE_WIDTH, &lineWidth);
    if (lineWidth != 1) problems += "line width " + std::to_string(lineWidth) + "; ";
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 40;
    std::string error;
    if (!openHiddenGlContext("es2_soak", &error)) {
        std::fprintf(stderr, "es2_soak: %s\n", error.c_str());
        return 2;
    }
    OffscreenFrame frame(width, height);
    if (!frame.ok()) {
        std::fprintf(stderr, "es2_soak: %s\n", frame.error().c_str());
        return 2;
    }
    frame.bind();
    Clock::freeze(1000);
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    for (Scene* scene : manager.registered()) manager.addToPlaylist(scene->name());
    std::mt19937 rng(seed);
    int failures = 0;
    long drawn = 0;
    for (int s = 0; s < manager.count(); ++s) {
        manager.select(s);
        Application::reshape(width, height);
        const std::string name = manager.current()->name();
        long mostCalls = 0;
        for (int k = 0; k < frames; ++k) {
            const int x = static_cast<int>(rng() % width), y = static_cast<int>(rng() % height);
            switch (rng() % 6) {
                case 0: PointerRouter::passiveMotion(x, y); break;
                case 1:
                case 2: {  // a press, a drag and a release, on a control or on the model
                    PointerRouter::passiveMotion(x, y);
                    PointerRouter::mouse(0, buttonDown, x, y);
                    int px = x, py = y;
                    for (int i = static_cast<int>(rng() % 8); i > 0; --i) {
                        Clock::advance(static_cast<int>(rng() % 40));
                        px += static_cast<int>(rng() % 61) - 30;
                        py += static_cast<int>(rng() % 61) - 30;
                        PointerRouter::motion(px, py);
                    }
                    PointerRouter::mouse(0, buttonUp, px, py);
                    break;
                }
                case 3: Application::keyboard('s', 0, 0); break;
                case 4: Clock::advance(static_cast<int>(rng() % 5000)); break;
                default: break;
            }
            Clock::advance(static_cast<int>(rng() % 40));
            // The picking pass and the frame leave the state alike.
            if (manager.current()->name() != name) manager.select(s);
            const long callsBefore = Backend::instance().drawCalls();
            Application::drawFrame();
            Backend::instance().finish();
            mostCalls = std::max(mostCalls, Backend::instance().drawCalls() - callsBefore);
            ++drawn;
            const std::string problems = stateProblems();
            if (!problems.empty()) {
                std::fprintf(stderr, "FAIL: seed %u, %s, frame %d: %s\n", seed, name.c_str(), k, problems.c_str());
                if (++failures > 20) return 1;
            }
        }
        std::printf("%-18s at most %ld draw calls a frame\n", name.c_str(), mostCalls);
        // Consecutive primitives of the same state share a draw call.
        if (mostCalls > 200) {
            std::fprintf(stderr, "FAIL: %s needs %ld draw calls a frame\n", name.c_str(), mostCalls);
            ++failures;
        }
    }
    std::printf("%ld frames of %d scenes, seed %u: %d with problems\n", drawn, manager.count(), seed, failures);
    return failures == 0 ? 0 : 1;
}
