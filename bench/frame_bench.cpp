// Frame budget: renders every registered scene at 800 x 600 offscreen, as the
// viewer draws it (overlay included), at control settings that make each
// scene draw its most, and prints the median frame time and the part of it
// spent in the system's own code. Run it with scripts/bench-frames.sh, which
// limits Mesa's renderer to two threads.
// usage: velaridomo-frame-bench [FRAMES] [SCENE...]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/OffscreenFrame.h"
#include "app/StillRenderer.h"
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    if (names.empty())
        for (Scene* s : SceneManager::instance().registered()) names.push_back(s->name());

    if (!openHiddenGlContext("velaridomo-frame-bench")) {
        std::fprintf(stderr, "velaridomo-frame-bench: needs an X display to render on (set DISPLAY)\n");
        return 2;
    }
    OffscreenFrame frame(800, 600);
    if (!frame.ok()) {
        std::fprintf(stderr, "velaridomo-frame-bench: %s\n", frame.error().c_str());
        return 2;
    }
    frame.bind();

    std::printf("%-18s %12s %12s %10s\n", "scene", "median ms", "own code ms", "own share");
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
        scene->setupProjection(800, 600);
        scene->setupLighting();
        Application::reshape(800, 600);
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
        std::printf("%-18s %12.2f %12.2f %9.0f%%\n", name.c_str(), m, own, 100 * sampler.ownShare());
        std::fflush(stdout);
    }
    std::printf("peak resident memory: %.1f MB\n", peakResidentKilobytes() / 1024.0);
    return 0;
}
