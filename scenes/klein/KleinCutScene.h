// KleinCutScene ("KleinBottle5"): the bottle cut in two along its plane of
// symmetry; the slider moves the halves apart, then flattens them.
#pragma once

#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scenes/klein/KleinSurface.h"

class KleinCutScene : public Scene {
public:
    KleinCutScene();
    std::string title() const override;
    Rotator* rotator() override;
    void draw() override;

    KleinSurface surface;
    Slider* slider;
};
