// Shared pieces of the widget tests: a scene that only carries a title, and a
// frame set up the way the overlay is drawn (window pixels, lighting off).
#pragma once

#include <GL/gl.h>

#include <string>

#include "scene/Scene.h"
#include "view/Rotator.h"

/// A registered scene with a title and nothing to draw, for playlists.
class TitledScene : public Scene {
public:
    TitledScene(std::string name, std::string title) : Scene(std::move(name)), title_(std::move(title)) {}
    std::string title() const override { return title_; }
    Rotator* rotator() override { return &rotator_; }

private:
    std::string title_;
    Rotator rotator_;
};

/// Clears the bound frame to a colour and sets the overlay's projection over it.
inline void beginOverlayFrame(int width, int height, double r = 0, double g = 0, double b = 0) {
    glViewport(0, 0, width, height);
    glClearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}
