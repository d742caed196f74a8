// Renders one still as velaridomo-still does, with no X server: through the ES 2
// back end in the es2 build, through fixed-function GL in an EGL desktop-GL
// context in the default build, so that the two can be compared pixel by pixel.
// usage: still_backend_render [--overlay-scale S] STILL-OPTIONS... SCENE OUT.png
//        still_backend_render --pick-grid SCENE: after a frame, the scene's pick at every
//        seventh pixel, printed as a count per name and a checksum of the whole grid
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "overlay/OverlayScale.h"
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
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool pickGrid = false;
    if (!args.empty() && args[0] == "--pick-grid") {
        pickGrid = true;
        args.erase(args.begin());
        args.push_back("unused.png");
    }
    if (args.size() >= 2 && args[0] == "--overlay-scale") {
        OverlayScale::setPixelsPerUnit(std::atof(args[1].c_str()));
        args.erase(args.begin(), args.begin() + 2);
    }
    StillOptions options;
    std::string error;
    if (!parseStillOptions(args, &options, &error)) return fail(error);
    if (options.list) {
        for (Scene* s : SceneManager::instance().registered()) std::printf("%s\t%s\n", s->name().c_str(), s->title().c_str());
        return 0;
    }
    Scene* scene = SceneManager::instance().find(options.scene);
    if (!scene) return fail("no scene named " + options.scene);
#if defined(VELARIDOMO_GL_ES2)
    if (!openHiddenGlContext("still_backend_render", &error)) return fail(error);
#else
    if (!EglContext::open(EglContext::Api::DesktopGl, &error)) return fail(error);
#endif
    StillRenderer renderer(*scene, options);
    if (!renderer.ok()) return fail(renderer.error());
    std::vector<std::uint8_t> rgb;
    if (!renderer.render(0, &rgb, &error)) return fail(error);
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
        return 0;
    }
    if (!writePng(options.output, options.width, options.height, rgb, &error)) return fail(error);
    return 0;
}
