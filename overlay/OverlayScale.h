// The overlay's logical space. Widgets are laid out, drawn and hit-tested in
// overlay units; the overlay pass maps them to screen pixels at this scale, and
// the pointer routing maps pointer positions back. At the default scale of 1 a
// unit is a pixel, and every caller behaves exactly as without it.
#pragma once

#include "geom/Vector2.h"

namespace OverlayScale {

/// Screen pixels per overlay unit.
double pixelsPerUnit();
/// Sets the scale; values that are not positive and finite give 1.
void setPixelsPerUnit(double scale);
/// The largest scale at which a space of unitsWide x unitsHigh units fits on a screen of
/// width x height pixels: the overlay space is then at least that wide and that high, and
/// exactly one of the two on the screen's longer side, so controls laid out for that space
/// fit at any aspect, portrait screens included. 1 for a screen with no area or a space
/// that is not positive.
double forMinimumSpace(int width, int height, double unitsWide, double unitsHigh);

/// A screen point in overlay units.
Vector2 toUnits(const Vector2& pixels);
/// An overlay point in screen pixels.
Vector2 toPixels(const Vector2& units);

}  // namespace OverlayScale
