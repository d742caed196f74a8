#include "still/StillRenderer.h"

#include "gl/GlFace.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/Application.h"
#include "still/Matte.h"
#include "still/Supersampling.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "overlay/PushButton.h"
#include "geom/Clock.h"
#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Overlay.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "view/FieldOfView.h"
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

// The scene's own widgets, after the overlay's built-in ones.
std::vector<Widget*> ownWidgets(Scene& scene) {
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    if (widgets.size() <= static_cast<std::size_t>(Overlay::builtInCount)) return {};
    return std::vector<Widget*>(widgets.begin() + Overlay::builtInCount, widgets.end());
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::vector<std::string> controlLines(Scene& scene) {
    std::vector<std::string> lines;
    int sliders = 0, dials = 0, choices = 0, buttons = 0;
    for (Widget* w : ownWidgets(scene)) {
        const std::string name = w->name;
        if (auto* slider = dynamic_cast<Slider*>(w)) {
            lines.push_back("slider\t" + std::to_string(sliders++) + "\t" + number(slider->minimum) + ":" +
                            number(slider->maximum) + "\t" + name);
        } else if (dynamic_cast<Dial*>(w)) {
            lines.push_back("dial\t" + std::to_string(dials++) + "\tany\t" + name);
        } else if (auto* row = dynamic_cast<ChoiceRow*>(w)) {
            lines.push_back("choice\t" + std::to_string(choices++) + "\t0:" + std::to_string(row->count - 1) + "\t" +
                            name);
        } else if (dynamic_cast<PushButton*>(w)) {
            lines.push_back("button\t" + std::to_string(buttons++) + "\tpress\t" + name);
        }
    }
    return lines;
}

bool pressButton(Scene& scene, const std::string& name, std::string* error) {
    std::vector<PushButton*> buttons;
    for (Widget* w : ownWidgets(scene))
        if (auto* button = dynamic_cast<PushButton*>(w)) buttons.push_back(button);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (name == buttons[i]->name || name == "button." + std::to_string(i)) {
            // As a click: press and release over the button's centre.
            buttons[i]->press(buttons[i]->position);
            buttons[i]->release(buttons[i]->position);
            return true;
        }
    }
    std::string names;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        names += (names.empty() ? "" : ", ") + std::string(*buttons[i]->name ? buttons[i]->name : "") +
                 (*buttons[i]->name ? " (button." : "button.") + std::to_string(i) + (*buttons[i]->name ? ")" : "");
    *error = "scene " + scene.name() + " has no button '" + printableText(name) + "'" +
             (buttons.empty() ? "; it has no push buttons" : "; its buttons: " + names);
    return false;
}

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
    FieldOfView::setFitting(options.fit);
    // auto: the kiosk's rule, an overlay space of at least 800 x 600 units.
    OverlayScale::setPixelsPerUnit(options.controlsScale > 0
                                       ? options.controlsScale
                                       : OverlayScale::forMinimumSpace(options.width, options.height, 800, 600));
    Application::setBaseLineWidth(samples_);
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    manager.addToPlaylist(scene.name());
    // As the viewer does at start-up and on its first reshape.
    scene.setupProjection(options.width, options.height);
    scene.setupLighting();
    Application::reshape(options.width, options.height);
    if (Rotator* rotator = scene.rotator()) std::memcpy(startOrientation_, rotator->orientation(), sizeof startOrientation_);
    // Buttons act at frame 0's clock, whichever frame a run starts from, so that a film
    // rendered in parts is the film rendered whole.
    for (const std::string& press : options.presses)
        if (!pressButton(scene, press, &error_)) return;
}

StillRenderer::~StillRenderer() {
    frame_.unbind();
    if (samples_ > 1) glLineWidth(1);
    Application::setBaseLineWidth(1);
    OverlayScale::setPixelsPerUnit(1);
    FieldOfView::setFitting(false);
}

bool StillRenderer::checkFrame(int k, std::string* error) {
    return applyWidgetSettings(scene_, frameSettings(options_, k), error);
}

namespace {

// The software driver says so when it could not get memory for a frame's work.
bool driverOutOfMemory(std::string* error) {
    if (glGetError() != GL_OUT_OF_MEMORY) return false;
    *error = "out of memory (in the GL driver)";
    return true;
}

}  // namespace

std::vector<std::uint8_t> StillRenderer::drawAndRead() {
    // The model's lines, then the controls' (Application scales those from the base width).
    const double modelLines = samples_ * options_.lineWidth;
    if (modelLines != 1) glLineWidth(static_cast<GLfloat>(modelLines));
    Scene* scene = &scene_;
    scene->clear();
    scene->draw();
    if (modelLines != samples_) glLineWidth(static_cast<GLfloat>(samples_));
    if (options_.controls) Application::drawOverlay();
    glFinish();
    return samples_ > 1 ? Supersampling::readDownsampled(options_.width, options_.height, samples_) : frame_.readRgb();
}

bool StillRenderer::render(int k, std::vector<std::uint8_t>* pixels, std::string* error) {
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
    if (options_.transparent) {
        // The same frame twice: clock, controls and orientation are set, so only the
        // background differs.
        const int saved[3] = {backgroundColor[0], backgroundColor[1], backgroundColor[2]};
        std::fill(backgroundColor, backgroundColor + 3, 0);
        const std::vector<std::uint8_t> overBlack = drawAndRead();
        Clock::freeze(frameTime(options_, k));
        std::fill(backgroundColor, backgroundColor + 3, 255);
        const std::vector<std::uint8_t> overWhite = drawAndRead();
        std::copy(saved, saved + 3, backgroundColor);
        *pixels = Matte::fromBlackAndWhite(overBlack, overWhite);
        return !driverOutOfMemory(error);
    }
    if (options_.backgroundGiven) std::copy(options_.background, options_.background + 3, backgroundColor);
    *pixels = drawAndRead();
    if (driverOutOfMemory(error)) return false;
    return true;
}
