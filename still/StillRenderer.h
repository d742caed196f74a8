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

class StillRenderer {
public:
    /// Makes the scene current at the options' size, as the viewer does at start-up, with
    /// an offscreen frame to draw into (--antialias times the size when antialiased, the
    /// viewport scaling 3D view and overlay alike). Needs a current GL context; check ok().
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
    /// the frame's RGB rows bottom-up, as OpenGL reads them, at the options' size (each
    /// pixel the average of its samples when antialiased).
    bool render(int k, std::vector<std::uint8_t>* rgb, std::string* error);

private:
    Scene& scene_;
    const StillOptions& options_;
    int samples_;  // a side of every pixel, 1 when not antialiased
    OffscreenFrame frame_;
    std::string error_;
    float startOrientation_[16];
};
