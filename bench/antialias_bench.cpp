// Cost of antialiased stills: renders film frames of every registered scene (or the
// scenes named) at 1920 x 1080 with 1, 2, 3 and 4 samples a side, as
// velaridomo-still does (frame drawn at N times the size, read back and averaged),
// and prints the median time of a frame; then the median time of the averaging
// alone, on a frame of samples in memory. PNG or WebP encoding is not counted: it
// is the same at every N. Run it with scripts/bench-antialias.sh, which limits
// Mesa's renderer to two threads.
// usage: velaridomo-antialias-bench [FRAMES] [SCENE...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "still/OffscreenFrame.h"
#include "still/StillRenderer.h"
#include "still/Supersampling.h"
#include "bench/BenchSupport.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int factors[] = {1, 2, 3, 4};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "velaridomo-antialias-bench: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    if (names.empty())
        for (Scene* s : SceneManager::instance().registered()) names.push_back(s->name());

    std::string why;
    if (!openHiddenGlContext("velaridomo-antialias-bench", &why)) return fail(why);

    std::printf("median ms a frame at %dx%d, %d frames after 2 warm-up frames\n", width, height, frames);
    std::printf("%-18s", "scene");
    for (int n : factors) std::printf("   N=%d", n);
    std::printf("\n");
    std::vector<std::vector<double>> all(std::size(factors));
    for (const std::string& name : names) {
        Scene* scene = SceneManager::instance().find(name);
        if (!scene) return fail("no scene named '" + name + "'");
        std::printf("%-18s", name.c_str());
        for (std::size_t f = 0; f < std::size(factors); ++f) {
            StillOptions options;
            options.width = width;
            options.height = height;
            options.antialias = factors[f];
            options.frames = frames + 2;
            options.timeMs = 1000;
            options.scene = name;
            StillRenderer renderer(*scene, options);
            if (!renderer.ok()) return fail(renderer.error());
            std::vector<std::uint8_t> rgb;
            std::string error;
            std::vector<double> times;
            for (int k = 0; k < frames + 2; ++k) {
                const auto start = std::chrono::steady_clock::now();
                if (!renderer.render(k, &rgb, &error)) return fail(error);
                if (k >= 2) times.push_back(millisecondsSince(start));
            }
            const double m = median(times);
            all[f].push_back(m);
            std::printf(" %6.0f", m);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("%-18s", "median of scenes");
    for (const std::vector<double>& column : all) std::printf(" %6.0f", median(column));
    std::printf("\n");

    // The averaging alone: a frame of samples with an edge in every block's row.
    std::printf("%-18s", "averaging alone");
    for (int n : factors) {
        if (n == 1) {
            std::printf(" %6s", "-");
            continue;
        }
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * n * height * n * 3);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 37 >> 3);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3);
        std::vector<double> times;
        for (int k = 0; k < frames; ++k) {
            const auto start = std::chrono::steady_clock::now();
            Supersampling::averageRows(samples.data(), width, height, n, out.data());
            times.push_back(millisecondsSince(start));
        }
        std::printf(" %6.1f", median(times));
    }
    std::printf("\npeak resident memory: %.0f MB\n", peakResidentKilobytes() / 1024.0);
    return 0;
}
