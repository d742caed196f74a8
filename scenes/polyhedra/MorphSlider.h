// MorphSlider: the dual polyhedra scenes' slider, 400 pixels long, starting at
// 0.5, with gaps in the track at the quarter marks and a drag that snaps the knob
// onto the marks.
#pragma once

#include "overlay/Slider.h"

class MorphSlider : public Slider {
public:
    /// Snaps the knob to a mark when it comes closer than this many pixels.
    static constexpr double snapDistance = 10;

    /// A 400-pixel slider over [0, 1] set to 0.5.
    MorphSlider();

    /// The track as four bars split by 2-pixel gaps at 0.25, 0.5 and 0.75, then the end
    /// marks and the knob as any slider.
    void draw() override;
    /// Follows the pointer, keeping the knob's offset from it, and snaps the knob onto the
    /// middle or the quarter marks within snapDistance.
    void drag(const Vector2& point) override;
};
