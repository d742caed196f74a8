// Renders stills as velaridomo-still does, with no X server: through the ES 2
// back end in the es2 build, through fixed-function GL in an EGL desktop-GL
// context in the default build, so that the two can be compared pixel by pixel.
// usage: still_backend_render [JOB-OPTIONS] STILL-OPTIONS... SCENE OUT.png
//        still_backend_render --jobs: one still a line of standard input, each line as the
//        arguments above, all in this process; prints "ok OUT" or "skip OUT: why" for each
//        still_backend_render --pick-grid SCENE: after a frame, the scene's pick at every
//        seventh pixel, printed as a count per name and a checksum of the whole grid
//        still_backend_render --wide-lines WIDTH OUT.png: a frame of single aliased lines of
//        that width, every direction, their ends anywhere within a pixel, and line strips
// JOB-OPTIONS: --overlay-scale S (the kiosk's overlay scale); --menu-open (the scene menu
// unfolded over every scene's title); --credit (the logo opened, its credit shown).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gl/GlFace.h"

#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Logo.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "still/EglContext.h"
#include "still/OffscreenFrame.h"
#include "shell/Application.h"
#include "still/StillRenderer.h"

namespace {
int fail(const std::string& message) {
    std::fprintf(stderr, "still_backend_render: %s\n", message.c_str());
    return 2;
}
bool openContext(std::string* error) {
#if defined(VELARIDOMO_GL_ES2)
    return openHiddenGlContext("still_backend_render", error);
#else
    return EglContext::open(EglContext::Api::DesktopGl, error);
#endif
}

// Lines of `width` in a grid of 24-pixel cells, one a cell: a direction from the cell's number
// (every 360 / 97 degrees, so that no two are alike and none lies exactly on a diagonal) and
// ends at fractions of a pixel from a fixed sequence; in every seventh cell a strip of three.
int drawWideLines(float width, const std::string& output) {
    std::string error;
    if (!openContext(&error)) return fail(error);
    const int w = 480, h = 360, cell = 24;
    OffscreenFrame frame(w, h);
    if (!frame.ok()) return fail(frame.error());
    frame.bind();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glLineWidth(width);
    std::uint32_t seed = 12345;
    auto fraction = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    int n = 0;
    for (int cy = 0; cy + cell <= h; cy += cell)
        for (int cx = 0; cx + cell <= w; cx += cell, ++n) {
            const double angle = n * 360.0 / 97.0 * M_PI / 180.0;
            const double length = 6 + 8 * fraction();
            const double x0 = cx + cell / 2.0 - std::cos(angle) * length / 2 + fraction() - 0.5;
            const double y0 = cy + cell / 2.0 - std::sin(angle) * length / 2 + fraction() - 0.5;
            if (n % 7 == 3) {
                glBegin(GL_LINE_STRIP);
                glVertex2d(x0, y0);
                glVertex2d(x0 + std::cos(angle) * length / 2, y0 + std::sin(angle) * length / 2 + fraction());
                glVertex2d(x0 + std::cos(angle) * length, y0 + std::sin(angle) * length - fraction());
                glEnd();
            } else {
                glBegin(GL_LINES);
                glVertex2d(x0, y0);
                glVertex2d(x0 + std::cos(angle) * length, y0 + std::sin(angle) * length);
                glEnd();
            }
        }
    glFinish();
    if (!writePng(output, w, h, frame.readRgb(), &error)) return fail(error);
    return 0;
}

// What a scene's widgets held before its first still, put back before every still, so that
// each still of a process starts from the state a fresh process would have.
class StartState {
public:
    void restore(Scene& scene) {
        auto found = restorers_.find(&scene);
        if (found == restorers_.end()) {
            found = restorers_.emplace(&scene, save(scene)).first;
            scene.saveStartState();
        }
        for (const auto& restore : found->second) restore();
        scene.restoreStartState();
    }

private:
    static std::vector<std::function<void()>> save(Scene& scene) {
        std::vector<std::function<void()>> restorers;
        for (Widget* w : scene.overlay().widgets()) {
            if (auto* slider = dynamic_cast<Slider*>(w)) {
                restorers.push_back([slider, v = slider->value] { slider->value = v; });
            } else if (auto* dial = dynamic_cast<Dial*>(w)) {
                restorers.push_back([dial, a = dial->angle] { dial->angle = a; });
            } else if (auto* row = dynamic_cast<ChoiceRow*>(w)) {
                restorers.push_back([row, k = row->selected] { row->selected = k; });
            } else if (auto* menu = dynamic_cast<SceneMenu*>(w)) {
                restorers.push_back([menu, openness = menu->openness, direction = menu->direction,
                                     last = menu->lastTime, row = menu->hoveredRow] {
                    menu->openness = openness;
                    menu->direction = direction;
                    menu->lastTime = last;
                    menu->hoveredRow = row;
                });
            } else if (auto* logo = dynamic_cast<Logo*>(w)) {
                restorers.push_back([logo, hovered = logo->hovered, progress = logo->progress, last = logo->lastTime] {
                    logo->hovered = hovered;
                    logo->progress = progress;
                    logo->lastTime = last;
                });
            }
        }
        return restorers;
    }

    std::map<Scene*, std::vector<std::function<void()>>> restorers_;
};

// The menu fully open over every registered scene's title, or the logo fully open with its
// credit, at the frozen clock of the still.
void openOverlay(Scene& scene, bool menuOpen, bool credit) {
    if (menuOpen) {
        SceneManager& manager = SceneManager::instance();
        for (Scene* s : manager.registered())
            if (s != &scene) manager.addToPlaylist(s->name());
    }
    for (Widget* w : scene.overlay().widgets()) {
        if (auto* menu = dynamic_cast<SceneMenu*>(w); menu && menuOpen) {
            menu->openness = 1;
            menu->direction = 1;
        } else if (auto* logo = dynamic_cast<Logo*>(w); logo && credit) {
            logo->hovered = true;
            logo->progress = 1;
        }
    }
}

enum class Outcome { Written, Lacking, Failed };

// One still: its arguments as on the command line. Lacking: the scene has no such setting.
Outcome renderStill(std::vector<std::string> args, StartState& startState, std::string* output, std::string* why) {
    bool menuOpen = false, credit = false, pickGrid = false;
    OverlayScale::setPixelsPerUnit(1);
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--menu-open") {
            menuOpen = true;
        } else if (args[i] == "--credit") {
            credit = true;
        } else if (args[i] == "--pick-grid") {
            pickGrid = true;
        } else if (args[i] == "--overlay-scale" && i + 1 < args.size()) {
            OverlayScale::setPixelsPerUnit(std::atof(args[++i].c_str()));
        } else {
            rest.push_back(args[i]);
        }
    }
    if (pickGrid) rest.push_back("unused.png");
    args = rest;
    StillOptions options;
    if (!parseStillOptions(args, &options, why)) return Outcome::Failed;
    *output = options.output;
    Scene* scene = SceneManager::instance().find(options.scene);
    if (!scene) {
        *why = "no scene named " + options.scene;
        return Outcome::Failed;
    }
    startState.restore(*scene);
    StillRenderer renderer(*scene, options);
    if (!renderer.ok()) {
        *why = renderer.error();
        return Outcome::Failed;
    }
    // A setting the scene lacks shows before anything is drawn.
    if (!applyWidgetSettings(*scene, options.settings, why)) return Outcome::Lacking;
    openOverlay(*scene, menuOpen, credit);
    std::vector<std::uint8_t> rgb;
    if (!renderer.render(0, &rgb, why)) return Outcome::Failed;
    if (pickGrid) {
        std::vector<long> counts;
        unsigned long checksum = 0;
        for (int y = 0; y < options.height; y += 7)
            for (int x = 0; x < options.width; x += 7) {
                const int name = scene->pick(Vector2(x, y));
                if (name >= static_cast<int>(counts.size())) counts.resize(name + 1);
                if (name >= 0) ++counts[name];
                checksum = checksum * 31 + static_cast<unsigned long>(name);
            }
        for (std::size_t k = 0; k < counts.size(); ++k) std::printf("name %zu: %ld\n", k, counts[k]);
        std::printf("checksum %lu\n", checksum);
        output->clear();
        return Outcome::Written;
    }
    return writePng(options.output, options.width, options.height, rgb, why) ? Outcome::Written : Outcome::Failed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--wide-lines") return drawWideLines(std::strtof(args[1].c_str(), nullptr), args[2]);
    if (args.size() == 1 && args[0] == "--list") {
        for (Scene* s : SceneManager::instance().registered()) std::printf("%s\t%s\n", s->name().c_str(), s->title().c_str());
        return 0;
    }
    std::string error;
    if (!openContext(&error)) return fail(error);
#if !defined(VELARIDOMO_GL_ES2)
    // GLUT's stroke font (the open menu's titles, the logo's credit) answers only once GLUT
    // is initialised, which takes an X display; the drawing itself stays in the EGL context.
    if (const char* display = std::getenv("DISPLAY"); display && *display) glutInit(&argc, argv);
#endif
    StartState startState;
    std::string output;
    if (args.size() == 1 && args[0] == "--jobs") {
        // Every still of the list in this process: the scenes are built and the shaders
        // compiled once. A still that fails is reported and the rest still rendered.
        int failed = 0;
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream words(line);
            std::vector<std::string> job;
            for (std::string w; words >> w;) job.push_back(w);
            if (job.empty()) continue;
            const Outcome outcome = renderStill(job, startState, &output, &error);
            if (outcome == Outcome::Written) {
                std::printf("ok %s\n", output.c_str());
            } else {
                std::printf("skip %s: %s\n", output.c_str(), error.c_str());
                failed += outcome == Outcome::Failed;
            }
            std::fflush(stdout);
        }
        return failed ? 1 : 0;
    }
    switch (renderStill(args, startState, &output, &error)) {
        case Outcome::Written: return 0;
        case Outcome::Lacking: return fail(error);
        default: return fail(error);
    }
}
