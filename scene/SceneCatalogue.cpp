// The catalogue: every static scene object and shared rotator of the system,
// constructed in this order at start-up and destroyed in reverse at exit.
// Shared rotators come before the scenes that use them, since scene
// constructors may already turn them.
#include "scene/SceneCatalogue.h"

#if VELARIDOMO_HAS_KLEIN
// klein: includes and objects go here
#endif

#if VELARIDOMO_HAS_MOEBIUS
// moebius: includes and objects go here
#endif

#if VELARIDOMO_HAS_CROSSCAP
#include "scenes/crosscap/CrossCapBandScene.h"
#include "scenes/crosscap/CrossCapMorphScene.h"

static CrossCapMorphScene crossCapMorphScene("ProjectivePlane1");
static CrossCapBandScene crossCapBandScene;
#endif

#if VELARIDOMO_HAS_RING
// ring: includes and objects go here
#endif

#if VELARIDOMO_HAS_POLYHEDRA
// polyhedra: includes and objects go here
#endif
