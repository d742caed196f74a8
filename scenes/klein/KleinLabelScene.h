// KleinLabelScene ("KleinBottle4"): a label on the glass bottle that the dial
// slides along it; through the seam it comes back mirrored.
#pragma once

#include "overlay/Dial.h"
#include "scene/Scene.h"
#include "scenes/klein/KleinSurface.h"

class KleinLabelScene : public Scene {
public:
    KleinLabelScene();
    std::string title() const override;
    Rotator* rotator() override;
    void draw() override;

    /// The label position for a dial angle: one turn moves it once along the bottle.
    static double morphForAngle(double angle);

    KleinSurface surface;
    Dial* dial;
};
