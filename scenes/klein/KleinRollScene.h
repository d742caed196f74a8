// KleinRollScene ("KleinBottle1"): a rectangle with coloured edges rolls up
// into a cylinder over the first half of the slider, which then bends and
// closes into the Klein bottle over the second half.
#pragma once

#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scenes/klein/KleinSurface.h"

class KleinRollScene : public Scene {
public:
    /// Also turns the shared Klein rotator by 90 degrees about the viewing axis.
    KleinRollScene();
    std::string title() const override;
    Rotator* rotator() override;
    void draw() override;

    /// The surface as the slider has it: kind and morph for slider value v.
    static void applySlider(KleinSurface& surface, double v);

    KleinSurface surface;
    Slider* slider;
};
