// KleinBottleScene ("KleinBottle3"): the finished Klein bottle, solid,
// striped or glass as chosen in the style row.
#pragma once

#include "scene/Scene.h"
#include "scenes/klein/BottleStyleRow.h"
#include "scenes/klein/KleinSurface.h"

class KleinBottleScene : public Scene {
public:
    KleinBottleScene();
    std::string title() const override;
    Rotator* rotator() override;
    void draw() override;

    KleinSurface surface;
    BottleStyleRow* styles;
};
