// CrossCapMorphScene: a Moebius strip that a slider deforms into the
// cross-cap, with a switchable rim tube and a cross-section that a dial moves
// along the surface.
#pragma once

#include <string>

#include "scene/Scene.h"
#include "view/Rotator.h"

class Dial;
class RimStyleRow;
class Slider;
class SurfaceStyleRow;

class CrossCapMorphScene : public Scene {
public:
    /// Registers under name and adds the slider, the two style rows and the dial.
    explicit CrossCapMorphScene(std::string name);

    /// The title of "ProjectivePlane1" in the build's language, whatever the name.
    std::string title() const override;
    /// Rim, surface and cross-section as the controls ask, the dial shown only with the cross-section.
    void draw() override;
    /// The scene's own rotator.
    Rotator* rotator() override;

    /// The morph value of the last draw (0.5 before the first).
    double morph() const { return morph_; }
    /// The morph control, 0 (strip) to 1 (cross-cap).
    Slider& slider() const { return *slider_; }
    /// Surface off / solid / striped.
    SurfaceStyleRow& surfaceRow() const { return *surfaceRow_; }
    /// Rim off / plain / rainbow / rainbow with cross-section.
    RimStyleRow& rimRow() const { return *rimRow_; }
    /// Moves the cross-section: one turn sweeps it once over the surface.
    Dial& dial() const { return *dial_; }

private:
    // Only the last rim mode shows the cross-section and its dial.
    void updateDialVisibility();

    double morph_ = 0.5;
    Rotator rotator_;
    Slider* slider_;
    SurfaceStyleRow* surfaceRow_;
    RimStyleRow* rimRow_;
    Dial* dial_;
};
