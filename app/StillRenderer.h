// The still renderer: one frame of any registered scene, drawn exactly as the
// viewer draws it (overlay included), written to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Scene;

/// One --set option: a widget of the scene's own, counted by kind in the order added.
struct WidgetSetting {
    enum Kind { Slider, Dial, Choice } kind;
    int index;
    double value;
};

/// Everything a still needs, as parsed from the command line.
struct StillOptions {
    bool list = false;  // print the registered scenes instead of rendering
    int width = 800;
    int height = 600;
    int timeMs = 0;
    std::vector<WidgetSetting> settings;
    std::string scene;
    std::string output;
};

/// Parses the arguments after the program name; on failure returns false and a one-line message.
bool parseStillOptions(const std::vector<std::string>& args, StillOptions* options, std::string* error);

/// Applies the settings to the scene's own widgets; false and a message when one does not fit.
bool applyWidgetSettings(Scene& scene, const std::vector<WidgetSetting>& settings, std::string* error);

/// Writes RGB rows (bottom-up, as OpenGL reads them) to a PNG through a temporary file,
/// so a failed write leaves no partial file; false and a message on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
              std::string* error);

/// Sets the scene up as the current one at the given size, applies the settings with the
/// clock frozen at timeMs, draws one frame offscreen and returns its RGB rows (bottom-up).
/// Needs a current GL context. False and a message on failure.
bool renderStill(Scene& scene, const StillOptions& options, std::vector<std::uint8_t>* rgb, std::string* error);
