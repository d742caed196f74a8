#include "still/StillRenderer.h"

#include "gl/GlFace.h"

#include <cmath>
#include <cstring>

#include "shell/Application.h"
#include "still/Supersampling.h"
#include "geom/Clock.h"
#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "view/Rotator.h"

namespace {

const char* kindName(WidgetSetting::Kind kind) {
    switch (kind) {
        case WidgetSetting::Slider: return "slider";
        case WidgetSetting::Dial: return "dial";
        default: return "choice";
    }
}

// Turns about a screen axis, skipped when the angle is 0 so that no rounding touches
// an orientation that is meant to stay as it is.
void turn(Rotator& rotator, const Vector3& axis, double degrees) {
    if (degrees != 0) rotator.rotateAboutAxis(axis, degrees);
}

}  // namespace

bool applyWidgetSettings(Scene& scene, const std::vector<WidgetSetting>& settings, std::string* error) {
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    for (const WidgetSetting& s : settings) {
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

StillRenderer::StillRenderer(Scene& scene, const StillOptions& options)
    : scene_(scene),
      options_(options),
      samples_(options.antialias),
      frame_(options.width * samples_, options.height * samples_) {
    error_ = Supersampling::frameSizeError(options.width, options.height, samples_, Supersampling::driverMaximumSide());
    if (!error_.empty()) return;
    if (!frame_.ok()) {
        error_ = "cannot render " + std::to_string(options.width) + "x" + std::to_string(options.height) + ": " +
                 frame_.error();
        return;
    }
    frame_.bind();
    Clock::freeze(frameTime(options, 0));
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    manager.addToPlaylist(scene.name());
    // As the viewer does at start-up and on its first reshape.
    scene.setupProjection(options.width, options.height);
    scene.setupLighting();
    Application::reshape(options.width, options.height);
    if (Rotator* rotator = scene.rotator()) std::memcpy(startOrientation_, rotator->orientation(), sizeof startOrientation_);
}

StillRenderer::~StillRenderer() {
    frame_.unbind();
    if (samples_ > 1) glLineWidth(1);
}

bool StillRenderer::checkFrame(int k, std::string* error) {
    return applyWidgetSettings(scene_, frameSettings(options_, k), error);
}

bool StillRenderer::render(int k, std::vector<std::uint8_t>* rgb, std::string* error) {
    if (!ok()) {
        *error = error_;
        return false;
    }
    // Antialiased, the scene and its overlay are set up for the picture's size, and drawn
    // over the whole frame, samples_ times as large: the frame's viewport scales the 3D view
    // and the overlay together, and lines are widened to match.
    frame_.bind();
    Clock::freeze(frameTime(options_, k));
    if (!applyWidgetSettings(scene_, frameSettings(options_, k), error)) return false;
    if (Rotator* rotator = scene_.rotator()) {
        // From the start orientation every frame, screen axes as a drag turns them:
        // horizontal, then vertical, then towards the viewer, then the turntable's turn.
        rotator->setOrientation(startOrientation_);
        turn(*rotator, Vector3(1, 0, 0), options_.rotateX);
        turn(*rotator, Vector3(0, 1, 0), options_.rotateY);
        turn(*rotator, Vector3(0, 0, 1), options_.rotateZ);
        turn(*rotator, Vector3(0, 1, 0), frameSpin(options_, k));
    }
    if (samples_ > 1) glLineWidth(static_cast<GLfloat>(samples_));
    Application::drawFrame();
    glFinish();
    // The software driver says so when it could not get memory for a frame's work.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        *error = "out of memory (in the GL driver)";
        return false;
    }
    *rgb = samples_ > 1 ? Supersampling::readDownsampled(options_.width, options_.height, samples_) : frame_.readRgb();
    return true;
}
