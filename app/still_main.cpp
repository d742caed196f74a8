// velaridomo-still: renders one frame of any registered scene to a PNG.
#include <cstdio>
#include <string>
#include <vector>

#include "app/OffscreenFrame.h"
#include "app/StillRenderer.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

// Returns the exit status, so main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "velaridomo-still: %s\n", message.c_str());
    return 2;
}

std::string registeredNames() {
    std::string names;
    // The separator goes before each name but the first, giving "A, B" with no trailing comma.
    for (Scene* s : SceneManager::instance().registered()) names += (names.empty() ? "" : ", ") + s->name();
    return names.empty() ? "none" : names;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    StillOptions options;
    std::string error;
    if (!parseStillOptions(args, &options, &error)) return fail(error);
    // Answered before a GL context is opened, so listing works without a display.
    if (options.list) {
        for (Scene* s : SceneManager::instance().registered())
            std::printf("%s\t%s\n", s->name().c_str(), s->title().c_str());
        return 0;
    }
    // Looked up before the context too, so a mistyped name is reported as such even where no
    // display exists.
    Scene* scene = SceneManager::instance().find(options.scene);
    if (!scene) return fail("no scene named '" + options.scene + "'; registered: " + registeredNames());

    // renderStill needs the current context this call sets up, so it has to come first.
    if (!openHiddenGlContext("velaridomo-still")) return fail("needs an X display to render on (set DISPLAY)");

    std::vector<std::uint8_t> rgb;
    if (!renderStill(*scene, options, &rgb, &error)) return fail(error);
    if (!writePng(options.output, options.width, options.height, rgb, &error)) return fail(error);
    return 0;
}
