// Interactive: the face through which an object receives pointer events.
// Points are window pixels, origin bottom-left; they are valid during the call only.
#pragma once

#include "geom/Vector2.h"

class Interactive {
public:
    virtual ~Interactive() = default;
    /// The object became the pointer target.
    virtual void enter() {}
    /// The object stopped being the pointer target.
    virtual void leave() {}
    /// A button went down while the object is the target.
    virtual void press(const Vector2& /*point*/) {}
    /// The pointer moved with a button held.
    virtual void drag(const Vector2& /*point*/) {}
    /// The button came up.
    virtual void release(const Vector2& /*point*/) {}
    /// The pointer moved with no button held.
    virtual void move(const Vector2& /*point*/) {}
    /// Right after release, when the pointer's recent velocity (pixels per second) is known.
    virtual void fling(const Vector2& /*point*/, const Vector2& /*velocity*/) {}
};
