// RingDrawing: sends the braided ring of RingGeometry to OpenGL in immediate
// mode. No maths of its own: every vertex comes from the pure routines.
#pragma once

/// An RGBA material colour.
struct RingColour {
    double r;
    double g;
    double b;
    double a;
};

/// The hole walls.
constexpr RingColour ringWallColour{0.1, 0.1, 0.2, 1.0};
/// The four flat faces. NOTE: blending stays off, so the alpha shows nowhere.
constexpr RingColour ringFaceColour{0.5, 0.55, 0.8, 0.8};
/// The edge tube.
constexpr RingColour ringTubeColour{0.8, 0.8, 0.9, 1.0};
/// The ends of a cut face or tube.
constexpr RingColour ringCutColour{1.0, 0.1, 0.1, 1.0};
/// The caps closing a cut band, drawn without highlights.
constexpr RingColour ringCapColour{1.0, 0.5, 0.5, 1.0};

/// Sets GL_AMBIENT_AND_DIFFUSE on both faces.
void setRingColour(const RingColour& colour);

/// One quad strip of the band cut by b, at phase p; flags as RingStripTau, RingStripPlusHalf, RingStripWall. Cut faces get red ends.
void drawBandStrip(int flags, double p, double b);

/// The polygons closing both cut ends of the band cut by b, in the current material.
void drawCutCaps(double p, double b);

/// The tube along the band's edge cut by e, in the current material with red ends when cut.
void drawEdgeTube(double p, double e);

/// The whole ring with its materials, walls first, then faces, tube and, when the band is cut,
/// the caps. Leaves the specular colour black.
void drawRing(double p, double b, double e);
