// The strip's model, its drawing primitives and its wheel list; the pictures
// built from them are in MoebiusStripPictures.cpp.
#include "scenes/moebius/MoebiusStrip.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "geom/Clock.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr int longSteps = 256;  // a strip along the whole band has 257 samples

void emit(const StripSample& s) {
    glNormal3dv(s.normal.data());
    glVertex3dv(s.first.data());
    glVertex3dv(s.second.data());
}

void emit(const StripQuad& q) {
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; ++i) {
        glNormal3dv(q.normals[i].data());
        glVertex3dv(q.vertices[i].data());
    }
    glEnd();
}

}  // namespace

// [SECTION] The model

StripFrame MoebiusStrip::stripFrame(double x) const {
    const double m = bend;
    const double u = 2 * x - 1;
    const double length = (1 - m) * flatLength + m * closedLength;
    if (m == 0) return {{0, length * u / 2, 0}, {0, 0, 1}, {-1, 0, 0}};

    const double r = length / (2 * pi);
    const double a = twist * m * u / 2;
    const double theta = pi * m * u;
    // The arc of radius R = r / m, written through sin(h) / h with h = theta / 2
    // so that a nearly flat band (tiny m, huge R) gives no infinity times zero.
    const double h = theta / 2;
    const double sinc = h == 0 ? 1 : std::sin(h) / h;
    const double halfOverM = pi * u / 2 * sinc;                  // sin(h) / m
    const double c1 = 2 * r * std::sin(h) * halfOverM;           // R (1 - cos theta)
    const double c2 = 2 * r * halfOverM * std::cos(h);           // R sin theta
    const Vector3 centre(-m * r + c1, c2, 0);
    const Vector3 radial(-std::cos(theta), std::sin(theta), 0);
    const Vector3 z(0, 0, 1);
    const double ca = std::cos(a), sa = std::sin(a);
    return {centre, ca * z + sa * radial, ca * radial - sa * z};
}

void MoebiusStrip::setTwistFromDial(double angle) {
    if (!std::isfinite(angle)) return;  // keep the last twist rather than feed NaN to every vertex
    const double h = angle / pi;
    const double whole = std::floor(h);
    const double d = h - whole;  // in [0, 1), also for negative h
    if (d < 0.1)
        twist = whole * pi;
    else if (d > 0.9)
        twist = (whole + 1) * pi;
    else
        twist = angle;
}

double MoebiusStrip::openingShift(double x) const {
    return std::clamp(std::sin(2 * pi * x) - 1 + 3 * opening, 0.0, 1.0);
}

double MoebiusStrip::rangeSampleX(int i, int steps, double x0, double x1) {
    return ((steps - i) * x0 + i * x1) / steps;
}

int MoebiusStrip::mapPatchSteps(double x0, double x1) {
    const double k = 10 + std::floor(246 * (x1 - x0));
    // Guards the conversion: a reversed, huge or non-finite range still gives a drawable count.
    if (!(k >= 10)) return 10;
    if (k > 1e6) return 1000000;
    return static_cast<int>(k);
}

StripSample MoebiusStrip::bandSample(double x, double a1, double b1, double a2, double b2, double e, double f,
                                     double g) const {
    const StripFrame fr = stripFrame(x);
    const Vector3 q = openingShift(x) * 0.25 * g * fr.w;
    return {e * fr.w + f * fr.n, fr.c + a1 * fr.w + b1 * fr.n + q, fr.c + a2 * fr.w + b2 * fr.n + q};
}

StripSample MoebiusStrip::shiftedBandSample(double x, double a1, double b1, double a2, double b2, double e,
                                            double f, double s, double t) const {
    const StripFrame fr = stripFrame(x);
    return {e * fr.w + f * fr.n, fr.c + (a1 + s) * fr.w + (b1 + t) * fr.n, fr.c + (a2 + s) * fr.w + (b2 + t) * fr.n};
}

StripQuad MoebiusStrip::endCap(double a1, double b1, double a2, double b2, double x) const {
    const StripFrame fr = stripFrame(x);
    const Vector3 normal = -(fr.w.cross(fr.n));
    auto at = [&](double a, double b) { return fr.c + a * fr.w + b * fr.n; };
    return {{normal, normal, normal, normal}, {at(a1, b1), at(a1, b2), at(a2, b2), at(a2, b1)}};
}

StripSample MoebiusStrip::mapPatchSample(double p, double q, double x, int side) const {
    const StripFrame fr = stripFrame(x);
    const Vector3 lift = side * thickness / 2 * fr.n;
    return {fr.n, fr.c + (p - 0.5) * width * fr.w + lift, fr.c + (q - 0.5) * width * fr.w + lift};
}

StripQuad MoebiusStrip::mapBorderFace(double p, double q, double x0, double x1, int side) const {
    const StripSample s0 = mapPatchSample(p, q, x0, side);
    const StripSample s1 = mapPatchSample(p, q, x1, side);
    return {{s0.normal, s0.normal, s1.normal, s1.normal}, {s0.first, s0.second, s1.second, s1.first}};
}

SlideShift MoebiusStrip::slideShift() const {
    const double phi = control * 4 * pi;  // the halves swap sides every quarter of the control
    return {width / 2 + std::cos(phi) * (width / 2 + 0.1), std::sin(phi) * 0.14};
}

std::vector<double> MoebiusStrip::wheelPositions(double now) const {
    std::vector<double> xs;
    xs.reserve(wheelStarts.size());
    for (double s : wheelStarts) xs.push_back(now * 0.0001 + s + 1);
    return xs;
}

// [SECTION] Drawing primitives

void MoebiusStrip::drawStripBand(double a1, double b1, double a2, double b2, double e, double f, double g) const {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= longSteps; ++i)
        emit(bandSample(static_cast<double>(i) / longSteps, a1, b1, a2, b2, e, f, g));
    glEnd();
}

void MoebiusStrip::drawStripBandRange(double a1, double b1, double a2, double b2, double e, double f, double g,
                                      double x0, double x1, int steps) const {
    if (steps < 1) return;  // no step to divide the range by
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= steps; ++i) emit(bandSample(rangeSampleX(i, steps, x0, x1), a1, b1, a2, b2, e, f, g));
    glEnd();
}

void MoebiusStrip::drawShiftedStripBand(double a1, double b1, double a2, double b2, double e, double f, double s,
                                        double t) const {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= longSteps; ++i)
        emit(shiftedBandSample(static_cast<double>(i) / longSteps, a1, b1, a2, b2, e, f, s, t));
    glEnd();
}

void MoebiusStrip::drawStripEnds(double a1, double b1, double a2, double b2, double x0, double x1) const {
    emit(endCap(a1, b1, a2, b2, x0));
    emit(endCap(a1, b1, a2, b2, x1));
}

void MoebiusStrip::drawMapPatch(double p, double q, double x0, double x1) const {
    const int k = mapPatchSteps(x0, x1);
    for (int side : {1, -1}) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= k; ++i) emit(mapPatchSample(p, q, rangeSampleX(i, k, x0, x1), side));
        glEnd();
    }
}

void MoebiusStrip::drawMapBorder(double p, double q, double x0, double x1) const {
    emit(mapBorderFace(p, q, x0, x1, 1));
    emit(mapBorderFace(p, q, x0, x1, -1));
}

// [SECTION] Wheels

double MoebiusStrip::elapsedMs() {
    const int now = Clock::now();
    if (!clockSeen_) {
        clockSeen_ = true;
        elapsed_ = now;
    } else {
        // Unsigned difference: the int clock may have wrapped past INT_MAX since the last read.
        elapsed_ += static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(lastClock_));
    }
    lastClock_ = now;
    return elapsed_;
}

void MoebiusStrip::restoreModel(const MoebiusStrip& start) {
    const bool clockSeen = clockSeen_;
    const int lastClock = lastClock_;
    const double elapsed = elapsed_;
    *this = start;
    clockSeen_ = clockSeen;
    lastClock_ = lastClock;
    elapsed_ = elapsed;
    listDirty = true;  // the cached band may show another style
}

void MoebiusStrip::addWheel() { addWheelAt(elapsedMs()); }

// Every wheel is drawn on every frame, so a visitor who keeps pressing "+" takes the oldest
// wheel off instead of slowing the picture down without end.
void MoebiusStrip::addWheelAt(double ms) {
    if (wheelStarts.size() >= maxWheels) removeOldestWheel();
    wheelStarts.push_back(-ms * 0.0001);
}

void MoebiusStrip::removeOldestWheel() {
    if (!wheelStarts.empty()) wheelStarts.erase(wheelStarts.begin());
}

void MoebiusStrip::removeAllWheels() { std::vector<double>().swap(wheelStarts); }
