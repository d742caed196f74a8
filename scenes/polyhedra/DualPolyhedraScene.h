// DualPolyhedraScene: one dual pair (tetrahedron / tetrahedron, cube / octahedron,
// icosahedron / dodecahedron) that a slider turns from the solid through the
// sphere into the dual. The three scenes share polyhedraRotator.
#pragma once

#include <string>

#include "scene/Scene.h"
#include "scenes/polyhedra/BaseSolids.h"
#include "scenes/polyhedra/MorphGeometry.h"

class MorphSlider;

class DualPolyhedraScene : public Scene {
public:
    /// Registers the scene, adds its slider at (350, 20) from the bottom-left corner and
    /// builds the morph geometry of the solid. NOTE: the colour tables must outlive the
    /// scene and hold one palette index per face and per vertex of the solid.
    DualPolyhedraScene(std::string name, SolidKind kind, const int* faceColours, const int* vertexColours,
                       std::string title, int gridResolution);

    /// The title in the language shown now; the one given at construction for a name the texts lack.
    std::string title() const override;
    /// The base lighting, then the slider back to 0.5: every arrival starts at the white sphere.
    void setupLighting() override;
    /// The model 6 units in front of the eye, turned by the shared rotator, at the slider's t.
    void draw() override;
    /// polyhedraRotator, shared by the three scenes.
    Rotator* rotator() override;

    /// The slider whose value is the morph parameter; it lives in the overlay.
    MorphSlider* morphSlider() const { return slider_; }
    /// The subdivision with its three point sets and labels.
    const MorphGeometry& geometry() const { return geometry_; }
    /// Points per side of each tessellated triangle.
    int gridResolution() const { return gridResolution_; }

private:
    MorphSlider* slider_ = nullptr;
    const int* faceColours_;
    const int* vertexColours_;
    MorphGeometry geometry_;
    std::string title_;
    int gridResolution_;
};
