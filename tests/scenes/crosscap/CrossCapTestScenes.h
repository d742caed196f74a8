// The cross-cap scenes a test program shares among its tests.
#pragma once

#include "scenes/crosscap/CrossCapBandScene.h"
#include "scenes/crosscap/CrossCapMorphScene.h"

// Scenes stay registered for the whole run, so they are built once and never destroyed.

/// The program's one morph scene.
inline CrossCapMorphScene& morphScene() {
    static CrossCapMorphScene* scene = new CrossCapMorphScene("fixture cross-cap");
    return *scene;
}

/// The program's one band scene.
inline CrossCapBandScene& bandScene() {
    static CrossCapBandScene* scene = new CrossCapBandScene;
    return *scene;
}
