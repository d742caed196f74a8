// "Moebius6": six regions on the band, each touching all the others. The
// scene is its own pointer target: a press on a region colours it or makes
// it grey again; a press anywhere else turns the band.
#pragma once

#include "input/Interactive.h"
#include "scenes/moebius/MoebiusScene.h"

class MoebiusMapScene : public MoebiusScene, public Interactive {
public:
    /// Registers as "Moebius6", with no controls of its own.
    MoebiusMapScene();

    /// The overlay widget under the point, otherwise the scene itself (not the rotator).
    Interactive* hitTest(const Vector2& point) override;

    /// Picks the region under the point and toggles its colour, or hands the press to the rotator.
    void press(const Vector2& point) override;
    /// Passed on to the rotator when the press was.
    void drag(const Vector2& point) override;
    /// Passed on to the rotator when the press was.
    void release(const Vector2& point) override;

    /// Region k (1 ... 6) takes colour k if uncoloured, otherwise becomes grey again.
    void toggleRegion(int k);

    bool forwarding = false;  // the current press went to the rotator
};
