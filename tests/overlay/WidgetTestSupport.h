// Shared pieces of the widget tests: a scene that only carries a title, a
// frame set up the way the overlay is drawn (window pixels, lighting off) and
// colour checks on captured pixels.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "scene/Scene.h"
#include "support/GlTestSupport.h"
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
    setPixelProjection(width, height);
    glDisable(GL_BLEND);
}

/// An 8-bit colour from components in 0 ... 1, as the frame stores them.
inline Rgb rgb255(double r, double g, double b) {
    return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
            static_cast<int>(std::lround(b * 255))};
}

/// Pixels of the last capture within tolerance of a colour, in the box [x0, x1] x [y0, y1].
inline int countInBox(const TestFrame& frame, const Rgb& colour, int x0, int x1, int y0, int y1,
                      int tolerance = 2) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += nearRgb(frame.pixel(x, y), colour, tolerance);
    return n;
}
