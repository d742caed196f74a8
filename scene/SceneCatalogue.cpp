// The catalogue: every static scene object and shared rotator of the system,
// constructed in this order at start-up and destroyed in reverse at exit.
// Shared rotators come before the scenes that use them, since scene
// constructors may already turn them.
#include "scene/SceneCatalogue.h"

#if VELARIDOMO_HAS_KLEIN
#include "scenes/klein/KleinBottleScene.h"
#include "scenes/klein/KleinCutScene.h"
#include "scenes/klein/KleinLabelScene.h"
#include "scenes/klein/KleinRollScene.h"

// Not static, unlike the scenes below, so that other sources can reach this object through an
// extern declaration.
Rotator kleinRotator;
// Nothing here names these objects again: constructing one puts it into the registry, which keeps
// only a pointer to it. The order of the definitions is therefore also the order in which
// SceneManager::registered() lists them.
static KleinRollScene kleinRollScene;
static KleinBottleScene kleinBottleScene;
static KleinLabelScene kleinLabelScene;
static KleinCutScene kleinCutScene;
#endif

#if VELARIDOMO_HAS_MOEBIUS
#include "scenes/moebius/MoebiusBendScene.h"
#include "scenes/moebius/MoebiusCutScene.h"
#include "scenes/moebius/MoebiusMapScene.h"
#include "scenes/moebius/MoebiusSlideScene.h"
#include "scenes/moebius/MoebiusThreeCutScene.h"
#include "scenes/moebius/MoebiusWheelScene.h"

Rotator moebiusRotator(0, 20);
static MoebiusBendScene moebiusBendScene;
static MoebiusWheelScene moebiusWheelScene;
static MoebiusCutScene moebiusCutScene;
static MoebiusSlideScene moebiusSlideScene;
static MoebiusThreeCutScene moebiusThreeCutScene;
static MoebiusMapScene moebiusMapScene;
#endif

#if VELARIDOMO_HAS_CROSSCAP
#include "scenes/crosscap/CrossCapBandScene.h"
#include "scenes/crosscap/CrossCapMorphScene.h"

// The key is given here, while the band scene below fixes its own in its constructor and holds its
// own rotator.
static CrossCapMorphScene crossCapMorphScene("ProjectivePlane1");
static CrossCapBandScene crossCapBandScene;
#endif

#if VELARIDOMO_HAS_RING
#include "scenes/ring/BraidedRingScene.h"

static BraidedRingScene braidedRingScene;
#endif

#if VELARIDOMO_HAS_POLYHEDRA
#include "scenes/polyhedra/DualPolyhedraScene.h"

Rotator polyhedraRotator(10, 20);
// The first arguments of these three scenes are the names the default start-up playlist looks up.
// Renaming one here alone, or building without this block, drops its entry silently, because
// addToPlaylist ignores a name the registry does not hold.
static DualPolyhedraScene tetratetraScene("tetratetra", tetrahedronKind, tetrahedronFaceColours,
                                          tetrahedronVertexColours, "Tetraedro / tetraedro", 20);
static DualPolyhedraScene cubeoctaScene("cubeocta", cubeKind, cubeFaceColours, cubeVertexColours, "Cubo / ottaedro",
                                        15);
static DualPolyhedraScene icododecaScene("icododeca", icosahedronKind, icosahedronFaceColours,
                                         icosahedronVertexColours, "Icosaedro / dodecaedro", 9);
#endif
