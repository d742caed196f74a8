// MoebiusScene: what the six Moebius strip scenes share: the strip, its
// picture mode, the family's shared rotator and the frame of every draw.
#pragma once

#include <string>

#include "scene/Scene.h"
#include "scenes/moebius/MoebiusStrip.h"

class Dial;
class Slider;

class MoebiusScene : public Scene {
public:
    /// A scene under a registry name and a title, drawing the strip in one picture mode.
    MoebiusScene(std::string name, std::string title, int mode);

    /// The title in the language shown now; the one given at construction for a name the texts lack.
    std::string title() const override;
    /// moebiusRotator, shared by the whole family.
    Rotator* rotator() override;
    /// Places the band, applies the rotator, reads the controls and draws the strip.
    void draw() override;
    /// Keeps the strip as it is now: its wheels, map colours and shape.
    void saveStartState() override;
    /// Puts that strip back, its own clock kept running.
    void restoreStartState() override;

    MoebiusStrip strip;

protected:
    /// Copies the controls' values into the strip; called every frame before drawing.
    virtual void updateStrip() {}
    /// A slider with default range, added to the overlay at a bottom-left offset.
    Slider* addSlider(double x, double y, const char* name);
    /// A dial added to the overlay at a bottom-left offset, then set to pi.
    Dial* addDial(double x, double y, const char* name);

private:
    std::string title_;
    MoebiusStrip startStrip_;
};
