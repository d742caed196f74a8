/*
 * Turns command-line words into a StillOptions, draws one frame of a scene with the clock held
 * still, and encodes the pixels as a PNG. Parsing touches no GL, so bad arguments can be reported
 * before a context exists. renderStill makes the scene the sole playlist entry and applies the
 * widget settings before it draws; the pixels it returns go to writePng with the same width and
 * height. The public functions report failure by returning false with a message in *error.
 */
#include "app/StillRenderer.h"

#include <GL/gl.h>
#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Application.h"
#include "app/OffscreenFrame.h"
#include "geom/Clock.h"
#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

// Bounds each side, so the RGB pixels take at most 4096 x 4096 x 3 bytes, about 50 MB.
constexpr int maximumSide = 4096;

// Whole decimal number within [lo, hi], nothing else.
bool parseInt(const std::string& text, long lo, long hi, long* out) {
    // Empty text needs its own test: strtol would leave end on the terminator and yield 0, which
    // looks like a good parse. Text such as "abc" leaves end at its start and is refused below.
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parseDouble(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // 1e999 sets errno, while "nan" and "inf" parse without error and are caught by isfinite.
    if (errno || *end || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parseSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    long w = 0;
    long h = 0;
    // 800x600 splits into 800 and 600. In 800x600x2 the second part is 600x2, where parsing stops
    // at the x and fails. The outputs change only once both sides have passed.
    if (x == std::string::npos || !parseInt(text.substr(0, x), 1, maximumSide, &w) ||
        !parseInt(text.substr(x + 1), 1, maximumSide, &h))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// May leave *setting partly filled on failure, so the caller must drop it then.
bool parseSetting(const std::string& text, WidgetSetting* setting) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    std::string kind = text.substr(0, eq);
    long index = 0;
    // The dot is sought only left of the equals sign, so the one in slider=0.5 is not taken for an
    // index. choice.1=2 gives kind choice, index 1, value 2; without a dot the index stays 0.
    const std::size_t dot = kind.find('.');
    if (dot != std::string::npos) {
        if (!parseInt(kind.substr(dot + 1), 0, 999, &index)) return false;
        kind = kind.substr(0, dot);
    }
    if (kind == "slider") {
        setting->kind = WidgetSetting::Slider;
    } else if (kind == "dial") {
        setting->kind = WidgetSetting::Dial;
    } else if (kind == "choice") {
        setting->kind = WidgetSetting::Choice;
    } else {
        return false;
    }
    setting->index = static_cast<int>(index);
    return parseDouble(text.substr(eq + 1), &setting->value);
}

// libpng reports errors by longjmp, so the whole encoding sits in one frame of its own.
bool encodePng(png_structp png, png_infop info, std::FILE* file, int width, int height,
               const std::vector<std::uint8_t>& rgbBottomUp) {
    // A libpng error in a call below returns here a second time with a nonzero value. The jump
    // runs no destructors, so keep locals that own something out of this frame; the caller holds
    // the file and both structs and releases them.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows run top-down; OpenGL's run bottom-up.
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(rgbBottomUp.data() + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    return true;
}

const char* kindName(WidgetSetting::Kind kind) {
    switch (kind) {
        case WidgetSetting::Slider: return "slider";
        case WidgetSetting::Dial: return "dial";
        default: return "choice";
    }
}

}  // namespace

// A later --size or --time replaces an earlier one, while --set entries pile up in order. On
// failure *options may already hold some of the arguments.
bool parseStillOptions(const std::vector<std::string>& args, StillOptions* options, std::string* error) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--list") {
            options->list = true;
        } else if (a == "--size") {
            // hasValue is tested before ++i runs, so a trailing option never reads past the end of
            // args.
            if (!hasValue || !parseSize(args[++i], &options->width, &options->height)) {
                *error = "--size wants WIDTHxHEIGHT, each 1 to " + std::to_string(maximumSide);
                return false;
            }
        } else if (a == "--time") {
            long ms = 0;
            if (!hasValue || !parseInt(args[++i], 0, 2147483647L, &ms)) {
                *error = "--time wants milliseconds, a whole number from 0";
                return false;
            }
            options->timeMs = static_cast<int>(ms);
        } else if (a == "--set") {
            WidgetSetting setting{WidgetSetting::Slider, 0, 0};
            if (!hasValue || !parseSetting(args[++i], &setting)) {
                *error = "--set wants KIND[.N]=VALUE with KIND slider, dial or choice and a finite number";
                return false;
            }
            options->settings.push_back(setting);
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            // A lone "-" also lands here, since an option needs at least two characters.
            positional.push_back(a);
        }
    }
    // Tested after the loop so that --list may stand anywhere among the arguments.
    if (options->list) {
        if (!positional.empty() || !options->settings.empty()) {
            *error = "--list takes no scene, output or settings";
            return false;
        }
        return true;
    }
    if (positional.size() != 2) {
        *error = "usage: velaridomo-still [--size WxH] [--time MS] [--set KIND[.N]=VALUE]... SCENE OUT.png";
        return false;
    }
    options->scene = positional[0];
    options->output = positional[1];
    return true;
}

// Stops at the first setting that does not fit; those before it stay applied.
bool applyWidgetSettings(Scene& scene, const std::vector<WidgetSetting>& settings, std::string* error) {
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    for (const WidgetSetting& s : settings) {
        // Counts the widgets of the wanted kind passed so far. With slider, dial, slider, index 1
        // skips the first slider (seen becomes 1), ignores the dial and takes the last. If nothing
        // is found, the loop has run to the end and seen is the total the message quotes.
        int seen = 0;
        Widget* found = nullptr;
        for (std::size_t i = Overlay::builtInCount; i < widgets.size() && !found; ++i) {
            Widget* w = widgets[i];
            const bool match = (s.kind == WidgetSetting::Slider && dynamic_cast<Slider*>(w)) ||
                               (s.kind == WidgetSetting::Dial && dynamic_cast<Dial*>(w)) ||
                               (s.kind == WidgetSetting::Choice && dynamic_cast<ChoiceRow*>(w));
            if (match && seen++ == s.index) found = w;
        }
        if (!found) {
            *error = "scene " + scene.name() + " has no " + kindName(s.kind) + " number " + std::to_string(s.index) +
                     " (it has " + std::to_string(seen) + ")";
            return false;
        }
        if (auto* slider = dynamic_cast<Slider*>(found)) {
            slider->setValue(s.value);
        } else if (auto* dial = dynamic_cast<Dial*>(found)) {
            dial->setAngle(s.value);
        } else if (auto* row = dynamic_cast<ChoiceRow*>(found)) {
            // Checked as a double, before the cast can drop a fraction: with a count of 3, 0 to 2
            // pass, while 1.5, -1 and 3 are refused.
            if (s.value != std::floor(s.value) || s.value < 0 || s.value >= row->count) {
                *error = "choice " + std::to_string(s.index) + " of scene " + scene.name() + " takes 0 to " +
                         std::to_string(row->count - 1);
                return false;
            }
            row->setSelected(static_cast<int>(s.value));
        }
    }
    return true;
}

// rgbBottomUp must hold width x height x 3 bytes with no padding between rows.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
              std::string* error) {
    // Sits beside the target, so the rename stays within one directory and an existing image is
    // replaced only by a finished one.
    const std::string temporary = path + ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encodePng(png, info, file, width, height, rgbBottomUp);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closed whether or not encoding worked, and before the rename. Buffered bytes may reach the
    // disk only here, so a full disk can first show up as a failed fclose.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool renderStill(Scene& scene, const StillOptions& options, std::vector<std::uint8_t>* rgb, std::string* error) {
    OffscreenFrame frame(options.width, options.height);
    if (!frame.ok()) {
        *error = "cannot render " + std::to_string(options.width) + "x" + std::to_string(options.height) + ": " +
                 frame.error();
        return false;
    }
    frame.bind();
    // The clock stays frozen and the playlist stays replaced after the return; nothing here
    // restores them.
    Clock::freeze(options.timeMs);
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    manager.addToPlaylist(scene.name());
    // As the viewer does at start-up and on its first reshape.
    scene.setupProjection(options.width, options.height);
    scene.setupLighting();
    Application::reshape(options.width, options.height);
    // Comes after the projection, lighting and reshape, and before the frame is drawn, so the
    // picture shows the settings. From bind() on, each way out has to unbind the frame.
    if (!applyWidgetSettings(scene, options.settings, error)) {
        frame.unbind();
        return false;
    }
    Application::drawFrame();
    // Waits for the drawing to complete; the pixels are then read while the frame is still bound.
    glFinish();
    *rgb = frame.readRgb();
    frame.unbind();
    return true;
}
