#include "scenes/ring/RingGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double fourPi = 12.566370614359172;
constexpr double threePi = 9.42477796076938;
constexpr double coreRadius = 2.5;
constexpr double holeHalfWidth = 0.6;  // at the middle of a hole
constexpr int holeLength = 32;         // steps from one closed end of a hole to the other
constexpr double tubeSideAngle = 0.6981317007977318;  // 2 pi / 9

// The hole's edge, at 0.6 * rho from the centre line, for the profile of step i.
double innerOffset(int i) { return holeHalfWidth * holeProfile(i).rho; }

}  // namespace

RingFrame ringFrame(double s, double p) {
    const double theta = fourPi * s;
    const double phi = threePi * s + p;
    const Vector3 r(std::cos(theta), std::sin(theta), 0);
    const Vector3 z(0, 0, 1);
    RingFrame f;
    f.c = coreRadius * r;
    f.t = Vector3(-std::sin(theta), std::cos(theta), 0);
    f.n = std::cos(phi) * r + std::sin(phi) * z;
    f.b = -std::sin(phi) * r + std::cos(phi) * z;
    return f;
}

HoleProfile holeProfile(int i) {
    const int k = (i % ringHolePeriod + ringHolePeriod) % ringHolePeriod;
    if (k > holeLength) return {0, 0, 1};
    // h / 16 is exact for whole k, so 1 - h * h never dips below 0 at the closed ends;
    // the max only keeps that true if the constants ever change.
    const double h = (holeLength / 2 - k) / (holeLength / 2.0);
    const double rho = std::sqrt(std::max(0.0, 1 - h * h));
    return {h, rho, rho};
}

int bandStepCount(double b) {
    // The comparisons also send a NaN cut to the whole band, so no NaN reaches the int.
    if (!(b > 0)) return ringBandSteps;
    if (b >= 1) return 0;
    return static_cast<int>((1 - b) * ringBandSteps);
}

int tubeSegmentCount(double e) {
    if (!(e > 0)) return ringTubeSegments;
    if (e >= 1) return 0;
    return static_cast<int>((1 - e) * ringTubeSegments);
}

StripStep bandStripStep(int flags, int i, double p) {
    const double sigma = (flags & RingStripPlusHalf) ? 1 : -1;
    const double tau = (flags & RingStripTau) ? 1 : -1;
    const double d = sigma * tau * ringHalfThickness;
    const HoleProfile hole = holeProfile(i);
    const double inner = holeHalfWidth * hole.rho;
    const RingFrame f = ringFrame(i * ringStepLength, p);

    if (!(flags & RingStripWall)) {
        // Both faces of a half share the normal sigma * B; two-sided lighting turns it to the viewer.
        return {sigma * f.b, f.c + sigma * inner * f.n + d * f.b, f.c + sigma * ringHalfWidth * f.n + d * f.b};
    }
    if (!(flags & RingStripTau)) {
        const Vector3 w = f.c + sigma * inner * f.n;
        return {sigma * hole.rhoWall * f.n - hole.h * f.t, w - d * f.b, w + d * f.b};
    }
    const Vector3 v = f.c + sigma * ringHalfWidth * f.n;
    return {sigma * f.n, v - d * f.b, v + d * f.b};
}

bool bandStepIsRed(int i, int n) { return i < 3 || i >= n - 4; }

bool tubeSegmentIsRed(int f, int nTube) { return f == 0 || f == nTube - 1; }

std::vector<CapPolygon> cutCapPolygons(double p, double b) {
    std::vector<CapPolygon> caps;
    const int last = bandStepCount(b) - 1;
    if (last < 0) return caps;
    const double h = ringHalfThickness;
    const double w = ringHalfWidth;
    for (int end : {0, last}) {
        // The same s as the strip's step, so the cap sits exactly on the cut.
        const RingFrame f = ringFrame(end * ringStepLength, p);
        const double inner = innerOffset(end);
        caps.push_back({f.t,
                        {f.c + inner * f.n + h * f.b, f.c + w * f.n + h * f.b, f.c + w * f.n - h * f.b,
                         f.c + inner * f.n - h * f.b}});
        caps.push_back({f.t,
                        {f.c - inner * f.n - h * f.b, f.c - w * f.n - h * f.b, f.c - w * f.n + h * f.b,
                         f.c - inner * f.n + h * f.b}});
    }
    return caps;
}

std::vector<TubeVertex> tubeSegmentStrip(int f, double p) {
    const RingFrame ends[2] = {ringFrame(ringTubeSegmentLength * f, p),
                               ringFrame(ringTubeSegmentLength * (f + 1), p)};
    std::vector<TubeVertex> strip;
    strip.reserve(2 * (ringTubeSides + 1));
    for (int j = 0; j <= ringTubeSides; ++j) {
        // j = 9 takes the angle of j = 0 exactly, so the strip closes without a seam.
        const double alpha = (j % ringTubeSides) * tubeSideAngle;
        for (const RingFrame& e : ends) {
            const Vector3 m = std::cos(alpha) * e.n + std::sin(alpha) * e.b;
            strip.push_back({m, e.c + ringHalfWidth * e.n + ringTubeRadius * m});
        }
    }
    return strip;
}
