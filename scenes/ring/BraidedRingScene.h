// BraidedRingScene: a perforated band running twice round a circle and
// closing like a Moebius band, with a tube along its edge. Two sliders cut
// the band and the tube shorter, showing red cut ends; a dial turns the band
// about its core circle.
#pragma once

#include <string>

#include "scene/Scene.h"
#include "view/Rotator.h"

class Dial;
class Slider;

class BraidedRingScene : public Scene {
public:
    /// Registers as "ring" and adds the band slider, the edge slider and the phase dial.
    BraidedRingScene();

    /// The title of "ring" in the build's language.
    std::string title() const override;
    /// The ring, 10 units down the view axis, as the controls cut and turn it.
    void draw() override;
    /// The scene's own rotator.
    Rotator* rotator() override;

    /// Cuts the band: 0 leaves it whole, 1 removes it.
    Slider& bandSlider() const { return *bandSlider_; }
    /// Cuts the edge tube: 0 leaves it whole, 1 removes it.
    Slider& edgeSlider() const { return *edgeSlider_; }
    /// Turns the band about its core circle by its angle.
    Dial& phaseDial() const { return *phaseDial_; }

private:
    Rotator rotator_;
    Slider* bandSlider_;
    Slider* edgeSlider_;
    Dial* phaseDial_;
};
