// CrossCapBandScene: a Moebius band that a slider grows from its doubly
// covered core circle out to a plane boundary circle, with a tube along its
// growing edge.
#pragma once

#include <string>

#include "scene/Scene.h"
#include "view/Rotator.h"

class Slider;
class SurfaceStyleRow;

class CrossCapBandScene : public Scene {
public:
    /// Registers as "ProjectivePlane2" and adds the slider and the style row.
    CrossCapBandScene();

    /// The title of "ProjectivePlane2" in the build's language.
    std::string title() const override;
    /// The edge tube, then the band out to it unless the style row says none.
    void draw() override;
    /// The scene's own rotator.
    Rotator* rotator() override;

    /// The growth control: 0 puts the edge at u = 0.1, 1 on the boundary circle.
    Slider& slider() const { return *slider_; }
    /// Band off / solid / striped.
    SurfaceStyleRow& styleRow() const { return *styleRow_; }

    /// The band's edge parameter for a slider value.
    static double edgeFor(double sliderValue) { return sliderValue * 0.9 + 0.1; }

private:
    Rotator rotator_;
    Slider* slider_;
    SurfaceStyleRow* styleRow_;
};
