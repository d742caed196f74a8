// Pointer routing: converts GLUT pointer coordinates to window pixels (origin
// bottom-left), keeps one pointer target and delivers events to it.
#pragma once

#include <vector>

#include "input/Interactive.h"
#include "geom/Vector2.h"
#include "view/Rotator.h"

/// The pointer's velocity at release in pixels per second, estimated from the
/// samples of the last 100 ms; false when there is none (no recent motion, or
/// no time elapsed since the reference sample).
bool releaseVelocity(const std::vector<PointerSample>& history, const Vector2& pointer, int now, Vector2* velocity);

namespace PointerRouter {

/// GLUT mouse-button callback; every button behaves alike.
void mouse(int button, int state, int x, int y);
/// GLUT motion callback (a button held).
void motion(int x, int y);
/// GLUT passive-motion callback (no button held).
void passiveMotion(int x, int y);

/// The current pointer target, or null.
Interactive* target();
/// The last pointer position in window pixels.
Vector2 pointer();
/// Samples of the current press.
const std::vector<PointerSample>& history();
/// Forgets the target (tests start from a clean router).
void reset();
/// Tells the target it is left and forgets it, as when the pointer goes away: what it
/// highlighted for the pointer goes out. The next hover update finds the target again.
void dropTarget();

}  // namespace PointerRouter
