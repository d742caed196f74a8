// RingGeometry: the braided Moebius ring as closed formulas. A flat band,
// 1.6 wide and 0.1 thick, runs twice round a core circle of radius 2.5 while
// turning about it by one and a half turns, so its two passes over the same
// centre cross at right angles. A row of oval holes perforates its middle and
// a thin tube follows its edge. Everything here is pure; RingDrawing sends it
// to OpenGL.
//
// NOTE: the band parameter s runs from 0 to 1 for the whole band (step i sits
// at s = i / 649); the edge tube runs s from 0 to 2 to cover both edges.
#pragma once

#include <array>
#include <vector>

#include "geom/Vector3.h"

/// The moving frame of the band at one parameter.
struct RingFrame {
    Vector3 c;  // centre on the core circle
    Vector3 t;  // tangent of the core circle
    Vector3 n;  // across the band, in the plane of the outward radius and the axis
    Vector3 b;  // normal of the band's flat faces
};

/// The hole profile at one step: where the hole's edge and its wall lie.
struct HoleProfile {
    double h;        // position along the hole, 1 at its start, -1 at its end, 0 outside holes
    double rho;      // hole half-width factor: the edge lies 0.6 * rho from the centre line
    double rhoWall;  // weight of N in the wall normal
};

/// One normal and the two vertices a band strip sends for a step.
struct StripStep {
    Vector3 normal;
    Vector3 first;
    Vector3 second;
};

/// One flat polygon of a cut face: its normal and four corners in drawing order.
struct CapPolygon {
    Vector3 normal;
    std::array<Vector3, 4> corners;
};

/// One vertex of the edge tube with its normal.
struct TubeVertex {
    Vector3 normal;
    Vector3 position;
};

/// Steps of the whole band.
constexpr int ringBandSteps = 650;
/// Steps in one period of the hole pattern: a 32-step hole and 17 solid steps.
constexpr int ringHolePeriod = 50;
/// Segments of the whole edge tube.
constexpr int ringTubeSegments = 200;
/// Sides of the edge tube; a segment's strip sends one more pair to close the ring.
constexpr int ringTubeSides = 9;
/// Parameter distance between steps of the band (1 / 649).
constexpr double ringStepLength = 0.0015408320493066256;
/// Parameter distance between segments of the tube.
constexpr double ringTubeSegmentLength = 0.01;
/// Half the band's width: its edge lies this far from the core circle.
constexpr double ringHalfWidth = 0.8;
/// Half the band's thickness.
constexpr double ringHalfThickness = 0.05;
/// Radius of the edge tube.
constexpr double ringTubeRadius = 0.08;

// Flags of a band strip, combined with |.
/// Bit 0: the sign tau is +1 (clear: -1); with the half it picks the face at d = sigma tau 0.05 B.
constexpr int RingStripTau = 1;
/// Bit 1: the +N half of the band (clear: the -N half).
constexpr int RingStripPlusHalf = 2;
/// Bit 2: a wall of the thickness (hole wall, or outer wall with tau) instead of a flat face.
constexpr int RingStripWall = 4;

/// C, T, N, B of the band at parameter s with phase p (radians); N(s + 1) = -N(s), N(s + 1/2) = -B(s).
RingFrame ringFrame(double s, double p);

/// h, rho and rho' for band step i (the pattern repeats every 50 steps).
HoleProfile holeProfile(int i);

/// Steps of the band left after the band slider's cut b in [0, 1]: 650 for b <= 0, none for b >= 1.
int bandStepCount(double b);

/// Segments of the edge tube left after the edge slider's cut e in [0, 1]: 200 for e <= 0, none for e >= 1.
int tubeSegmentCount(double e);

/// The normal and two vertices of band step i in the strip chosen by flags, at phase p.
StripStep bandStripStep(int flags, int i, double p);

/// Whether the face material at step i of a cut band of n steps is red: the first three and last four steps.
bool bandStepIsRed(int i, int n);

/// Whether segment f of a cut tube of nTube segments is red: the first and the last.
bool tubeSegmentIsRed(int f, int nTube);

/// The polygons closing both cut ends of a band cut by b at phase p: empty when nothing is left,
/// otherwise two at s = 0, then two at the last step drawn, each pair on both sides of the centre line.
std::vector<CapPolygon> cutCapPolygons(double p, double b);

/// The strip of tube segment f at phase p: for j = 0 .. 9, the vertex at s0 then the one at s1.
std::vector<TubeVertex> tubeSegmentStrip(int f, double p);
