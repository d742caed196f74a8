// Logo: the maker's animated mark at the bottom-right, with its credit.
#pragma once

#include "overlay/Widget.h"

class Logo : public Widget, public Interactive {
public:
    /// Within 30 px of position (boundary excluded).
    bool contains(const Vector2& point) const override;
    Interactive* interactiveAt(const Vector2& point) override;
    /// Advances the animation by elapsed time and draws ring, arms, sector and credit.
    void draw() override;

    void enter() override;
    void leave() override;

    bool hovered = false;
    int lastTime = 0;
    double progress = 0;
};
