// FieldOfView: how much of the scene a perspective shows. The viewer's window
// opens at 800 x 600 with 45 degrees from bottom to top, and every model is
// placed to fit that view. On a screen narrower than that window a view 45
// degrees high would cut the models at the sides; the fitted field opens up
// vertically just enough to keep the window's horizontal field, so a model
// whole in the window stays whole at any aspect, portrait included.
#pragma once

namespace FieldOfView {

/// The viewer's vertical field, in degrees, at every aspect.
constexpr double baseVerticalDegrees = 45;
/// The aspect (width / height) the models were framed for: the viewer's 800 x 600 window.
constexpr double referenceAspect = 800.0 / 600.0;
/// The widest vertical field fitting gives, as the aspect goes to 0 (degrees).
constexpr double maximumVerticalDegrees = 170;

/// The vertical field of view in degrees for a view of this aspect that shows at least
/// baseVertical degrees from bottom to top and at least as wide a horizontal field as the
/// reference aspect has at baseVertical: baseVertical itself for aspects of the reference
/// or wider, more for narrower ones (at most maximumVerticalDegrees). An aspect that is not
/// a positive finite number gives baseVertical.
double fittedVerticalDegrees(double aspect, double baseVertical = baseVerticalDegrees,
                             double reference = referenceAspect);

/// The vertical field a scene's projection uses at this aspect: the fitted one when fitting
/// is on, baseVerticalDegrees otherwise.
double verticalDegrees(double aspect);
/// Turns fitting on (the kiosk) or off (the viewer's default: 45 degrees at any aspect).
void setFitting(bool on);
bool fitting();

}  // namespace FieldOfView
