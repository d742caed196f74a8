// The catalogue: every static scene object and shared rotator of the system,
// constructed in this order at start-up and destroyed in reverse at exit.
// Shared rotators come before the scenes that use them, since scene
// constructors may already turn them (the first Klein scene turns its rotator
// by 90 degrees about the viewing axis).
#include "scenes/SceneCatalogue.h"

#include "scenes/crosscap/CrossCapBandScene.h"
#include "scenes/crosscap/CrossCapMorphScene.h"
#include "scenes/klein/KleinBottleScene.h"
#include "scenes/klein/KleinCutScene.h"
#include "scenes/klein/KleinLabelScene.h"
#include "scenes/klein/KleinRollScene.h"
#include "scenes/moebius/MoebiusBendScene.h"
#include "scenes/moebius/MoebiusCutScene.h"
#include "scenes/moebius/MoebiusMapScene.h"
#include "scenes/moebius/MoebiusSlideScene.h"
#include "scenes/moebius/MoebiusThreeCutScene.h"
#include "scenes/moebius/MoebiusWheelScene.h"
#include "scenes/polyhedra/DualPolyhedraScene.h"
#include "scenes/ring/BraidedRingScene.h"
#include "texts/VisitorTexts.h"

Rotator kleinRotator;
static KleinRollScene kleinRollScene;
static KleinBottleScene kleinBottleScene;
static KleinLabelScene kleinLabelScene;
static KleinCutScene kleinCutScene;

Rotator moebiusRotator(0, 20);
static MoebiusBendScene moebiusBendScene;
static MoebiusWheelScene moebiusWheelScene;
static MoebiusCutScene moebiusCutScene;
static MoebiusSlideScene moebiusSlideScene;
static MoebiusThreeCutScene moebiusThreeCutScene;
static MoebiusMapScene moebiusMapScene;

static CrossCapMorphScene crossCapMorphScene("ProjectivePlane1");
static CrossCapBandScene crossCapBandScene;

static BraidedRingScene braidedRingScene;

Rotator polyhedraRotator(10, 20);
static DualPolyhedraScene tetratetraScene("tetratetra", tetrahedronKind, tetrahedronFaceColours,
                                          tetrahedronVertexColours, sceneTitle("tetratetra"), 20);
static DualPolyhedraScene cubeoctaScene("cubeocta", cubeKind, cubeFaceColours, cubeVertexColours,
                                        sceneTitle("cubeocta"), 15);
static DualPolyhedraScene icododecaScene("icododeca", icosahedronKind, icosahedronFaceColours,
                                         icosahedronVertexColours, sceneTitle("icododeca"), 9);
