// MoebiusStrip: a thin rectangular band that bends from a flat rectangle into
// a closed loop and twists by any angle while it closes, with the pictures
// the Moebius scenes draw of it.
//
// NOTE: positions along the band are x in [0, 1]; every formula also accepts
// x outside that interval and simply continues. A point of the band is
// c + a w + b n with the frame (c, w, n) of stripFrame, a the across offset
// and b the offset along the thickness.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "geom/Vector3.h"

/// The band's own coordinates at one position: centre, across direction, normal.
struct StripFrame {
    Vector3 c;
    Vector3 w;
    Vector3 n;
};

/// One sample of a strip: the normal and the two vertices of a quad-strip step.
struct StripSample {
    Vector3 normal;
    Vector3 first;
    Vector3 second;
};

/// How far half-band P of the sliding picture is moved: (-across, normal); Q the opposite way.
struct SlideShift {
    double across;
    double normal;
};

/// A quad with a normal at every corner.
struct StripQuad {
    std::array<Vector3, 4> normals;
    std::array<Vector3, 4> vertices;
};

class MoebiusStrip {
public:
    virtual ~MoebiusStrip() = default;

    // [SECTION] The model (pure)

    /// The frame at x for the current bend and twist.
    StripFrame stripFrame(double x) const;
    /// Sets twist from a dial angle, snapping to a whole half-turn within a tenth of one.
    void setTwistFromDial(double angle);
    /// How far a moving piece has gone across at x, 0 ... 1, for the current opening.
    double openingShift(double x) const;
    /// Sample i of steps + 1 evenly spaced positions from x0 to x1.
    static double rangeSampleX(int i, int steps, double x0, double x1);
    /// Number of steps of a map patch from x0 to x1: 10 + floor(246 (x1 - x0)).
    static int mapPatchSteps(double x0, double x1);
    /// One sample of drawStripBand at x: normal e w + f n, vertices moved across by the opening.
    StripSample bandSample(double x, double a1, double b1, double a2, double b2, double e, double f,
                           double g) const;
    /// One sample of drawShiftedStripBand at x: the offsets moved by (s, t), no opening term.
    StripSample shiftedBandSample(double x, double a1, double b1, double a2, double b2, double e, double f,
                                  double s, double t) const;
    /// The end cap across the cross-section at x, normal towards increasing x.
    StripQuad endCap(double a1, double b1, double a2, double b2, double x) const;
    /// One sample of a map patch between across fractions p and q, on the face side (+1 upper, -1 lower).
    StripSample mapPatchSample(double p, double q, double x, int side) const;
    /// One face of a map border slab between across fractions p, q and positions x0, x1.
    StripQuad mapBorderFace(double p, double q, double x0, double x1, int side) const;
    /// The shift of the two half-bands of the sliding picture for the current control.
    SlideShift slideShift() const;
    /// Positions along the band of every wheel at the time now (ms, unwrapped).
    std::vector<double> wheelPositions(double now) const;

    // [SECTION] Drawing primitives (immediate mode; the caller sets the material)

    /// The whole band as a quad strip of 257 samples; g moves the piece across as the cut opens.
    void drawStripBand(double a1, double b1, double a2, double b2, double e, double f, double g) const;
    /// As drawStripBand, from x0 to x1 in steps steps; fewer than one step draws nothing.
    void drawStripBandRange(double a1, double b1, double a2, double b2, double e, double f, double g,
                            double x0, double x1, int steps) const;
    /// As drawStripBand without the opening term, every offset moved by (s, t).
    void drawShiftedStripBand(double a1, double b1, double a2, double b2, double e, double f, double s,
                              double t) const;
    /// End caps across the cross-section at x0 and at x1.
    void drawStripEnds(double a1, double b1, double a2, double b2, double x0, double x1) const;
    /// Both faces between across fractions p and q from x0 to x1.
    void drawMapPatch(double p, double q, double x0, double x1) const;
    /// A short slab between across fractions p and q from x0 to x1: upper and lower face.
    void drawMapBorder(double p, double q, double x0, double x1) const;

    // [SECTION] Pictures

    /// Draws the picture of the current mode at the current matrix.
    void drawStrip();
    /// The wheels of mode 1, travelling by the time elapsed since each was added.
    void drawWheels();
    /// Adds a wheel that starts now at the end x = 1.
    void addWheel();
    /// Adds a wheel that is at the end x = 1 at the time ms (in elapsedMs's time); with
    /// maxWheels on the band the oldest is removed first.
    void addWheelAt(double ms);
    /// Removes the first wheel added, if any.
    void removeOldestWheel();
    /// Removes every wheel and releases the list's storage.
    void removeAllWheels();
    /// The time in milliseconds, kept growing across the int clock's wrap past INT_MAX.
    double elapsedMs();
    /// Becomes a copy of start (wheels, colours, shape and style) but keeps its own clock,
    /// so that wheels set off at a time of start's clock are where they would be now.
    void restoreModel(const MoebiusStrip& start);

    static constexpr std::size_t maxWheels = 30;  // the most wheels on the band at once

    double flatLength = 1;
    double closedLength = 15;
    double bend = 0;     // 0 flat rectangle, 1 closed loop
    double opening = 0;  // how far the cut pieces have moved apart, 0 ... 1
    double width = 1;
    double thickness = 0.05;
    int styleFlags = 0;
    std::array<int, 6> regionColours{};  // palette index of map regions 1 ... 6; 0 = grey
    std::vector<double> wheelStarts;
    double control = 0;  // the scene's main control value
    int mode = 0;        // picture: 0, 1, 3, 4, 5 or 6
    bool listDirty = true;
    double twist = 3.141592653589793;
    int middleStyle = 0;   // mode 5: 0 shown, 1 highlighted, 2 hidden
    int surfaceStyle = 0;  // mode 1: 0 solid, 1 striped, 2 translucent

private:
    void drawPlainBand(bool withCaps) const;
    void drawStripedBand() const;
    void drawTranslucentBand() const;
    void drawCutInTwo() const;
    void drawCutInThree() const;
    void drawSlidingHalves() const;
    void drawMap() const;

    bool clockSeen_ = false;  // elapsedMs has read the clock once
    int lastClock_ = 0;
    double elapsed_ = 0;
};
