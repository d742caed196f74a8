// The GL set-up shared by the bottle's glass style and the glass around the label.
#pragma once

/// The bottle's translucent green, with white highlights.
void glassMaterial();

/// Black with white highlights: the second, additive pass over the glass.
void highlightMaterial();

/// Light 0 off and light 4 on, positioned under an identity model-view 10 units
/// behind the eye (so it stays with the viewer), with the given specular grey.
void lightGlassFromViewer(double specular);
