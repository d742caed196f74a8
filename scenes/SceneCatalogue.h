// The rotators that scene families share, declared where the catalogue defines them.
#pragma once

#include "view/Rotator.h"

/// Shared by the Klein bottle scenes.
extern Rotator kleinRotator;
/// Shared by the Moebius strip scenes.
extern Rotator moebiusRotator;
/// Shared by the dual polyhedra scenes.
extern Rotator polyhedraRotator;
