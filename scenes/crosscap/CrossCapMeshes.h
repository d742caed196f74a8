// The quad strips of the cross-cap models, computed afresh for every frame as
// plain data: the morphing surface, its rim tube and cross-section tube, the
// band and its edge tube. CrossCapDrawing sends them to OpenGL.
#pragma once

#include <vector>

#include "geom/Vector3.h"

/// One vertex of a quad strip: its normal, its position and, for rainbow tubes, its hue.
struct StripVertex {
    Vector3 normal;
    Vector3 point;
    double hue = 0;
};

/// The vertices of one GL_QUAD_STRIP in the order they are sent.
using QuadStrip = std::vector<StripVertex>;

/// Radius of the rim tube and of the band's edge tube.
constexpr double crossCapRimRadius = 0.05;
/// Radius of the cross-section tube.
constexpr double crossSectionRadius = 0.04;

/// The morphing surface for v in [0, 1]: 51 bands of 30 steps, every other pair of bands when striped.
std::vector<QuadStrip> crossCapSurfaceStrips(double m, bool striped);

/// The tube along the whole boundary u = 0, v in [0, 2]: 99 rings of 12 steps; hue = where along the rim (0 to 1).
std::vector<QuadStrip> crossCapRimStrips(double m);

/// The tube along u -> crossCapPoint(u, vs, m), from rim to rim: 50 segments of 10 steps.
std::vector<QuadStrip> crossSectionStrips(double m, double vs);

/// The band for u from 0 to edge: 92 bands around, or 46 with gaps when striped.
std::vector<QuadStrip> bandStrips(double edge, bool striped);

/// The tube along the band's edge v -> bandPoint(edge, v): 93 segments of 10 steps, the first closing the loop.
std::vector<QuadStrip> bandEdgeStrips(double edge);

/// The cross-section's v for a dial angle in radians: one turn of the dial sweeps [0, 1) once.
double crossSectionParameter(double dialAngle);

/// The hue the rainbow rim has where the cross-section at vs starts.
double crossSectionHue(double vs);
