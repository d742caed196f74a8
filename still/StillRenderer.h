// The still renderer: frames of any registered scene, drawn exactly as the viewer
// draws them (overlay included), offscreen at any size the driver allows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "still/OffscreenFrame.h"
#include "still/PngFile.h"  // writePng, for the programs that write what they render
#include "still/StillOptions.h"

class Scene;

/// Applies the settings to the scene's own widgets; false and a message when one does not fit.
bool applyWidgetSettings(Scene& scene, const std::vector<WidgetSetting>& settings, std::string* error);

/// The scene's own controls, one line each: kind (slider, dial, choice, button), its number
/// among the scene's controls of that kind, the values it takes (MIN:MAX, "any" for a dial's
/// angle in radians, "press" for a button) and its name, separated by tabs.
std::vector<std::string> controlLines(Scene& scene);

/// Presses the scene's push button called name (or "button.N", the N-th of them), as a
/// click on it would; false and a message naming the buttons when there is none such.
bool pressButton(Scene& scene, const std::string& name, std::string* error);

class StillRenderer {
public:
    /// Makes the scene current at the options' size, as the viewer does at start-up, with
    /// an offscreen frame to draw into (--antialias times the size when antialiased, the
    /// viewport scaling 3D view and overlay alike), the controls at their scale, the view
    /// fitted when asked, and the buttons pressed at frame 0's clock. Needs a current GL
    /// context; check ok().
    StillRenderer(Scene& scene, const StillOptions& options);
    ~StillRenderer();
    StillRenderer(const StillRenderer&) = delete;
    StillRenderer& operator=(const StillRenderer&) = delete;

    bool ok() const { return error_.empty(); }
    /// Why the renderer could not be set up, for an error line.
    const std::string& error() const { return error_; }

    /// Checks frame k's settings against the scene's widgets without drawing.
    bool checkFrame(int k, std::string* error);
    /// Draws frame k (0 for a still): the clock at frameTime, the widgets at frameSettings,
    /// the model turned from its start orientation by --rotate and then frameSpin. Returns
    /// the frame's rows bottom-up, as OpenGL reads them, at the options' size (each pixel
    /// the average of its samples when antialiased): RGB, or RGBA when transparent (the
    /// frame drawn over black and over white, Matte).
    bool render(int k, std::vector<std::uint8_t>* pixels, std::string* error);
    /// 3 for RGB frames, 4 for RGBA.
    int channels() const { return options_.transparent ? 4 : 3; }

private:
    // One drawing of the frame as set up, over the background given, read back as RGB.
    std::vector<std::uint8_t> drawAndRead();

    Scene& scene_;
    const StillOptions& options_;
    int samples_;  // a side of every pixel, 1 when not antialiased
    OffscreenFrame frame_;
    std::string error_;
    float startOrientation_[16];
};
