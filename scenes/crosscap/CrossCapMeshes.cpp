#include "scenes/crosscap/CrossCapMeshes.h"

#include <algorithm>
#include <cmath>

#include "scenes/crosscap/CrossCapSurfaces.h"

namespace {

constexpr double curveStep = 0.00001;  // the finite-difference step of the cross-cap curves

// Model parameters outside [0, 1] are clamped and non-finite ones replaced, so
// that no NaN reaches a vertex and every loop below stays bounded.
double unitParameter(double x, double fallback) {
    if (!std::isfinite(x)) return fallback;
    return std::min(std::max(x, 0.0), 1.0);
}

// Any unit vector perpendicular to the unit vector t.
Vector3 perpendicularTo(const Vector3& t) {
    const Vector3 axis = std::fabs(t.x) < 0.9 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return unitOr(t.cross(axis), Vector3(0, 0, 1));
}

struct RimSample {
    Vector3 point;
    Vector3 binormal;  // c: perpendicular to the osculating plane
    Vector3 normal;    // n = t x c
    double along;      // l: 0 to 1 once around the rim
};

RimSample rimSample(int i, double m) {
    RimSample s;
    s.along = i * 0.010101010101010102;
    const double v = 2 * s.along;
    s.point = crossCapPoint(0, v, m);
    const Vector3 forward = crossCapPoint(0, v + curveStep, m) - s.point;
    const Vector3 backward = s.point - crossCapPoint(0, v - curveStep, m);
    const Vector3 t = unitOr(backward + forward, Vector3(1, 0, 0));
    // Where the rim runs straight its osculating plane is undefined; any
    // perpendicular frame will do there.
    s.binormal = unitOr(backward.cross(forward), perpendicularTo(t));
    s.normal = t.cross(s.binormal);
    return s;
}

struct SectionSample {
    Vector3 point;
    Vector3 normal;  // the surface normal
    Vector3 side;    // w = t x n
};

SectionSample sectionSample(int i, double m, double vs) {
    SectionSample s;
    const double u = i * 0.02;
    s.point = crossCapPoint(u, vs, m);
    Vector3 t = crossCapPoint(u + curveStep, vs, m) - crossCapPoint(u - curveStep, vs, m);
    // At m = 0 the section is straight but meets the rim with zero speed, so
    // the central difference at u = 0 and u = 1 is rounding noise (even
    // pointing backwards). A chord inside the surface gives the direction.
    if (t.length() < 1e-12)
        t = crossCapPoint(std::min(u + 0.02, 1.0), vs, m) - crossCapPoint(std::max(u - 0.02, 0.0), vs, m);
    t = unitOr(t, perpendicularTo(crossCapNormal(u, vs, m)));
    s.normal = crossCapNormal(u, vs, m);
    s.side = t.cross(s.normal);
    return s;
}

// The angle of step k of steps around a tube. Steps of 6.283058 / steps fall short of a
// full turn, and would leave the tube open along its length by a crack: the last step
// is the first one again, so each ring closes on its own first point.
double ringAngle(int k, int steps, double step) { return k == steps ? 0 : k * step; }

StripVertex ringVertex(const Vector3& centre, const Vector3& d, double radius, double hue) {
    return StripVertex{d, centre + radius * d, hue};
}

}  // namespace

std::vector<QuadStrip> crossCapSurfaceStrips(double m, bool striped) {
    m = unitParameter(m, 0);
    std::vector<QuadStrip> strips;
    for (int i = 0; i <= 50; ++i) {
        // Striped: pairs of bands with gaps of two (bit 1 of i clear).
        if (striped && (i & 2)) continue;
        const double va = i / 51.0;
        const double vb = (i + 1) / 51.0;
        // The last band ends on v = 1, which is v = 0 crossed the other way (u against
        // 1 - u) and seen from the other side. Computed afresh, 3.141529 would leave it a
        // crack away; it is drawn from the first band's vertices instead.
        const bool closing = i == 50;
        QuadStrip strip;
        strip.reserve(60);
        for (int j = 0; j <= 29; ++j) {
            const double u = j / 29.0;
            strip.push_back({crossCapNormal(u, va, m), crossCapPoint(u, va, m), 0});
            if (closing) {
                const double across = (29 - j) / 29.0;
                strip.push_back({-crossCapNormal(across, 0, m), crossCapPoint(across, 0, m), 0});
            } else {
                strip.push_back({crossCapNormal(u, vb, m), crossCapPoint(u, vb, m), 0});
            }
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

std::vector<QuadStrip> crossCapRimStrips(double m) {
    m = unitParameter(m, 0);
    std::vector<RimSample> samples;
    samples.reserve(101);
    for (int i = 0; i <= 100; ++i) samples.push_back(rimSample(i, m));
    // Where the rim passes through an inflection (near v = 1 for m about 0.75)
    // its osculating plane turns over between two samples, and the binormal
    // with it: the rings of one segment then pair each point with its
    // antipode and the tube pinches to a point. Keeping each binormal on the
    // side of the previous one leaves the tube round.
    for (int i = 1; i <= 100; ++i) {
        if (samples[i].binormal.dot(samples[i - 1].binormal) < 0) {
            samples[i].binormal = -samples[i].binormal;
            samples[i].normal = -samples[i].normal;
        }
    }
    // The rings of samples 1 to 100: v from 2 / 99 to 200 / 99, once around.
    constexpr int ringSteps = 11;
    std::vector<std::vector<StripVertex>> rings(101);
    for (int i = 1; i <= 100; ++i) {
        const RimSample& sample = samples[i];
        for (int k = 0; k <= ringSteps; ++k) {
            const double alpha = ringAngle(k, ringSteps, 0.5711870909090909);  // 6.283058 / 11
            const double c = std::cos(alpha);
            const double s = std::sin(alpha);
            rings[i].push_back(
                ringVertex(sample.point, c * sample.binormal + s * sample.normal, crossCapRimRadius, sample.along));
        }
    }
    // Sample 100 is sample 1 one turn further round the boundary, a crack away when computed
    // afresh (3.141529 again): the last ring is the first ring's points. Where the binormal has
    // turned over an odd number of times on the way round (near m = 0.75), the first ring's
    // points are taken half a turn on, so the last piece of tube keeps its shape, twisted by half
    // a step instead of pinched. The hues stay those of the rim's end.
    const bool turnedOver = samples[100].binormal.dot(samples[1].binormal) < 0;
    for (int k = 0; k <= ringSteps; ++k) {
        const StripVertex& first = rings[1][turnedOver ? (k + 6) % ringSteps : k];
        rings[100][k].point = first.point;
        rings[100][k].normal = first.normal;
    }
    std::vector<QuadStrip> strips;
    for (int i = 2; i <= 100; ++i) {
        QuadStrip strip;
        strip.reserve(2 * (ringSteps + 1));
        for (int k = 0; k <= ringSteps; ++k) {
            strip.push_back(rings[i][k]);
            strip.push_back(rings[i - 1][k]);
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

std::vector<QuadStrip> crossSectionStrips(double m, double vs) {
    m = unitParameter(m, 0);
    vs = unitParameter(vs, 0);
    const double hue = crossSectionHue(vs);
    std::vector<SectionSample> samples;
    samples.reserve(51);
    for (int i = 0; i <= 50; ++i) samples.push_back(sectionSample(i, m, vs));
    std::vector<QuadStrip> strips;
    for (int i = 1; i <= 50; ++i) {
        const SectionSample& before = samples[i - 1];
        const SectionSample& now = samples[i];
        QuadStrip strip;
        strip.reserve(20);
        for (int k = 0; k <= 9; ++k) {
            const double alpha = ringAngle(k, 9, 0.6981175555555554);  // 6.283058 / 9
            const double c = std::cos(alpha);
            const double s = std::sin(alpha);
            strip.push_back(ringVertex(before.point, c * before.side + s * before.normal, crossSectionRadius, hue));
            strip.push_back(ringVertex(now.point, c * now.side + s * now.normal, crossSectionRadius, hue));
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

namespace {

constexpr int bandColumns = 92;

// The band's vertex at u on column k, whose v (k / 92) the strip passes as it computes it.
// Where the band's mathematics makes two columns one curve they share their vertices;
// computed afresh, 6.283058 would leave cracks there. Column 92 is column 0, one turn
// round. On the core circle (u = 0), covered twice per turn, the column half a turn on
// is the same point, with the sheet arriving from the other side.
StripVertex bandVertex(double u, int k, double v) {
    if (k == bandColumns) return {bandNormal(u, 0), bandPoint(u, 0), 0};
    if (u == 0 && k >= bandColumns / 2) {
        const double first = (k - bandColumns / 2) * 0.010869565217391304;
        return {-bandNormal(0, first), bandPoint(0, first), 0};
    }
    return {bandNormal(u, v), bandPoint(u, v), 0};
}

}  // namespace

std::vector<QuadStrip> bandStrips(double edge, bool striped) {
    edge = unitParameter(edge, 0);
    std::vector<QuadStrip> strips;
    for (int k = 0; k < bandColumns; k += striped ? 2 : 1) {
        const double va = k * 0.010869565217391304;
        const double vb = (k + 1) / 92.0;
        QuadStrip strip;
        // The last step lands exactly on edge, so the band reaches the edge tube.
        for (int j = 0;; ++j) {
            double u = j * 0.025;
            const bool last = u >= edge;
            if (last) u = edge;
            strip.push_back(bandVertex(u, k + 1, vb));
            strip.push_back(bandVertex(u, k, va));
            if (last) break;
        }
        strips.push_back(std::move(strip));
    }
    return strips;
}

std::vector<QuadStrip> bandEdgeStrips(double edge) {
    edge = unitParameter(edge, 0);
    double ringCos[10];
    double ringSin[10];
    for (int k = 0; k <= 9; ++k) {
        ringCos[k] = std::cos(ringAngle(k, 9, 0.6981175555555554));
        ringSin[k] = std::sin(ringAngle(k, 9, 0.6981175555555554));
    }
    Vector3 prevPoint = bandPoint(edge, 1);
    Vector3 prevNormal = bandNormal(edge, 1);
    Vector3 prevSide = prevNormal.cross(bandTangent(edge, 1));
    std::vector<QuadStrip> strips;
    // The first strip joins v = 1 to v = 0, which nearly coincide; then once around.
    for (int s = 0; s <= 92; ++s) {
        const double v = s / 92.0;
        const Vector3 point = bandPoint(edge, v);
        const Vector3 normal = bandNormal(edge, v);
        const Vector3 side = normal.cross(bandTangent(edge, v));
        QuadStrip strip;
        strip.reserve(20);
        for (int k = 0; k <= 9; ++k) {
            strip.push_back(ringVertex(prevPoint, ringCos[k] * prevNormal + ringSin[k] * prevSide, crossCapRimRadius, 0));
            strip.push_back(ringVertex(point, ringCos[k] * normal + ringSin[k] * side, crossCapRimRadius, 0));
        }
        strips.push_back(std::move(strip));
        prevPoint = point;
        prevNormal = normal;
        prevSide = side;
    }
    return strips;
}

double crossSectionParameter(double dialAngle) {
    const double x = dialAngle * 0.15915494309189535;
    if (!std::isfinite(x)) return 0;
    return x - std::floor(x);
}

double crossSectionHue(double vs) { return unitParameter(vs, 0) * 0.5; }
