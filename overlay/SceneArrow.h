// SceneArrow: the built-in triangle buttons that step the playlist.
#pragma once

#include "overlay/PushButton.h"

class SceneArrow : public PushButton {
public:
    enum Direction { Previous = 0, Next = 1 };
    /// An arrow to the previous (0) or next (1) scene.
    explicit SceneArrow(int direction_) : direction(direction_) {}

    /// The triangle, or nothing at the end of the playlist it points past.
    void draw() override;
    /// Steps the playlist one scene back or forward, without wrapping.
    void activate() override;
    /// Not at the end of the playlist it points past.
    bool showing() const override;

    int direction;
};
