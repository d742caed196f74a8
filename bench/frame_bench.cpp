// Frame budget: renders every registered scene offscreen (800 x 600 unless
// --size says otherwise), as the viewer draws it (overlay included), at
// control settings that make each scene draw its most, and prints the median
// frame time and the part of it spent in the system's own code. Run it with
// scripts/bench-frames.sh, which limits Mesa's renderer to two threads.
// --threads adds where the processor time of a frame went: the drawing thread's
// (the program and the driver's vertex work) and llvmpipe's rasteriser threads'.
// usage: velaridomo-frame-bench [--size WxH] [--threads] [FRAMES] [SCENE...]
#include "gl/GlFace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell/Application.h"
#include "still/OffscreenFrame.h"
#include "still/StillRenderer.h"
#include "bench/BenchSupport.h"
#include "bench/OwnCodeSampler.h"
#include "geom/Clock.h"
#include "overlay/Overlay.h"
#include "overlay/PushButton.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

using SettingList = std::vector<WidgetSetting>;

// The settings under which each scene draws the most geometry.
const std::map<std::string, SettingList>& heaviestSettings() {
    static const std::map<std::string, SettingList> settings = {
        {"tetratetra", {{WidgetSetting::Slider, 0, 0.1}}},
        {"cubeocta", {{WidgetSetting::Slider, 0, 0.1}}},
        {"icododeca", {{WidgetSetting::Slider, 0, 0.1}}},
        {"KleinBottle1", {{WidgetSetting::Slider, 0, 1}}},
        {"KleinBottle3", {{WidgetSetting::Choice, 0, 2}}},
        {"KleinBottle4", {{WidgetSetting::Dial, 0, 3.0}}},
        {"KleinBottle5", {{WidgetSetting::Slider, 0, 0.75}}},
        {"Moebius", {{WidgetSetting::Slider, 0, 0.5}}},
        {"Moebius2", {}},
        {"Moebius3", {{WidgetSetting::Slider, 0, 0.5}}},
        {"Moebius4", {{WidgetSetting::Dial, 1, 3.9}}},
        {"Moebius5", {{WidgetSetting::Slider, 0, 0.5}}},
        {"Moebius6", {}},
        {"ProjectivePlane1",
         {{WidgetSetting::Slider, 0, 0.5}, {WidgetSetting::Choice, 0, 1}, {WidgetSetting::Choice, 1, 3}}},
        {"ProjectivePlane2", {{WidgetSetting::Slider, 0, 1}, {WidgetSetting::Choice, 0, 1}}},
        {"ring", {{WidgetSetting::Slider, 0, 0}, {WidgetSetting::Slider, 1, 0}}},
    };
    return settings;
}

// One side of a size: digits only, 1 to 8192 (a 7680 x 4320 screen fits); advances text.
bool parseSide(const char*& text, int* side) {
    long v = 0;
    const char* start = text;
    while (*text >= '0' && *text <= '9' && text - start < 5) v = v * 10 + (*text++ - '0');
    if (text == start || v < 1 || v > 8192) return false;
    *side = static_cast<int>(v);
    return true;
}

// "WxH", nothing before or after.
bool parseSize(const char* text, int* width, int* height) {
    int w = 0;
    int h = 0;
    if (!parseSide(text, &w) || *text++ != 'x' || !parseSide(text, &h) || *text != '\0') return false;
    *width = w;
    *height = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 800;
    int height = 600;
    bool threads = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0) {
            threads = true;
        } else if (std::strcmp(argv[i], "--size") == 0) {
            if (i + 1 >= argc || !parseSize(argv[i + 1], &width, &height)) {
                std::fprintf(stderr, "velaridomo-frame-bench: --size wants WIDTHxHEIGHT, each 1 to 8192\n");
                return 2;
            }
            ++i;
        } else {
            positional.push_back(argv[i]);
        }
    }
    const int frames = !positional.empty() ? std::max(5, std::atoi(positional[0].c_str())) : 60;
    std::vector<std::string> names(positional.begin() + std::min<std::size_t>(positional.size(), 1), positional.end());
    if (names.empty())
        for (Scene* s : SceneManager::instance().registered()) names.push_back(s->name());

    std::string why;
    if (!openHiddenGlContext("velaridomo-frame-bench", &why)) {
        std::fprintf(stderr, "velaridomo-frame-bench: %s\n", why.c_str());
        return 2;
    }
    OffscreenFrame frame(width, height);
    if (!frame.ok()) {
        std::fprintf(stderr, "velaridomo-frame-bench: %s\n", frame.error().c_str());
        return 2;
    }
    frame.bind();

    std::printf("frames of %d x %d\n", width, height);
    std::printf("%-18s %12s %12s %10s", "scene", "median ms", "own code ms", "own share");
    if (threads) std::printf(" %14s %14s", "draw cpu ms", "raster cpu ms");
    std::printf("\n");
    OwnCodeSampler sampler;
    SceneManager& manager = SceneManager::instance();
    for (const std::string& name : names) {
        Scene* scene = manager.find(name);
        if (!scene) {
            std::fprintf(stderr, "velaridomo-frame-bench: no scene named '%s'\n", name.c_str());
            return 2;
        }
        Clock::freeze(1000);
        manager.clearPlaylist();
        manager.addToPlaylist(name);
        scene->setupProjection(width, height);
        scene->setupLighting();
        Application::reshape(width, height);
        std::string error;
        const auto found = heaviestSettings().find(name);
        if (found != heaviestSettings().end() && !applyWidgetSettings(*scene, found->second, &error)) {
            std::fprintf(stderr, "velaridomo-frame-bench: %s\n", error.c_str());
            return 2;
        }
        // Scenes with buttons (the wheel scene): the first one adds a wheel, so
        // press it as a busy visitor would, ten times.
        const auto& widgets = scene->overlay().widgets();
        for (std::size_t i = Overlay::builtInCount; i < widgets.size(); ++i) {
            if (auto* button = dynamic_cast<PushButton*>(widgets[i])) {
                for (int k = 0; k < 10; ++k) button->activate();
                break;
            }
        }
        for (int i = 0; i < 5; ++i) {  // warm up: first texture upload, shader compiles
            Application::drawFrame();
            glFinish();
        }
        std::vector<double> times;
        sampler.reset();
        const double drawCpu = threadCpuMilliseconds(), rasterCpu = namedThreadsCpuMilliseconds("llvmpipe");
        for (int i = 0; i < frames; ++i) {
            Clock::advance(16);
            const auto start = std::chrono::steady_clock::now();
            Application::drawFrame();
            glFinish();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const double m = median(times);
        // Own code: the share of the frame's wall time in which this thread
        // was running the system's own code.
        const double own = m * sampler.ownShare();
        std::printf("%-18s %12.2f %12.2f %9.0f%%", name.c_str(), m, own, 100 * sampler.ownShare());
        // Processor time a frame, on average.
        if (threads)
            std::printf(" %14.2f %14.2f", (threadCpuMilliseconds() - drawCpu) / frames,
                        (namedThreadsCpuMilliseconds("llvmpipe") - rasterCpu) / frames);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("peak resident memory: %.1f MB\n", peakResidentKilobytes() / 1024.0);
    return 0;
}
