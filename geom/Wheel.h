// The small three-spoked wheel that rolls along a surface: a tyre of two
// bands, two side rings and three spokes, turned about its axle by the
// distance it has rolled. Drawn in immediate mode on every call.
//
// NOTE: the caller places the current matrix at the point of contact, with x
// along the axle and y along the surface normal; the wheel stands on that point.
#pragma once

/// The wheel's radius: rolling this far turns it by one radian.
constexpr double wheelRadius = 0.3;

/// The turn about the axle, in degrees, after rolling a distance (clockwise, so negative).
double wheelTurnDegrees(double distance);

/// Angle of sample i of a circle split into count - 1 equal steps; sample count - 1 repeats sample 0.
/// NOTE: count must be at least 2.
double wheelSampleAngle(int i, int count);

/// Draws one wheel at the current matrix, turned by distance / wheelRadius radians.
void drawWheel(double distance);

/// A band of radius r and half-width h around the axle (z) in the plane z = 0, normals outward.
/// Fewer than 2 samples draw nothing.
void drawWheelBand(double r, double h, int count);

/// A flat ring between radii a and b in the plane z, as count - 1 quads with normal (0, 0, 1).
/// Fewer than 2 samples draw nothing.
void drawWheelSide(int count, double a, double b, double z);

/// A cylinder of radius b along y from 0 to l. Fewer than 2 samples draw nothing.
void drawWheelSpoke(double l, double b, int count);
