#include "scenes/klein/KleinSurface.h"

#include <algorithm>
#include <cmath>

namespace {

const Vector3 Z(0, 0, 1);
constexpr double halfPi = 1.5707963267948966;
constexpr double pi = 3.141592653589793;

// Rows and columns are public; a caller that changes them gets arrays to match
// instead of reads past their end.
void fitArrays(KleinSurface& s) {
    s.rows = std::max(s.rows, 2);
    s.columns = std::max(s.columns, 2);
    const std::size_t points = static_cast<std::size_t>(s.rows) * s.columns;
    if (s.frames.size() != static_cast<std::size_t>(s.rows)) s.frames.assign(s.rows, SpineFrame());
    if (s.positions.size() != points) s.positions.assign(points, Vector3());
    if (s.normals.size() != points) s.normals.assign(points, Vector3());
}

// The roll and bend scenes feed morph from a slider in [0, 1]; anything else
// is held there so that the closure never reaches 0 (an infinite radius).
double unitMorph(double morph) {
    if (!(morph >= 0)) return 0;
    return std::min(morph, 1.0);
}

Vector3 unitOr(const Vector3& v, const Vector3& fallback) {
    const double length = v.length();
    return length > 0 ? v * (1.0 / length) : fallback;
}

// Phases: a curls the far part into a loop and narrows it, r grows the
// tube along the curve, b turns both ends into the bottle's bottom.
struct Phases {
    double a = 1;
    double r = 1;
    double b = 1;
};

Phases phasesOf(int kind, double m) {
    Phases ph;
    if (kind == 0) {
        ph.a = ph.r = ph.b = 0;
    } else if (kind == 1) {
        const double d = 3 * m;
        if (d < 1) {
            ph.a = d;
            ph.r = 0;
            ph.b = 0;
        } else {
            ph.a = 1;
            if (d < 2) {
                ph.r = d - 1;
                ph.b = 0;
            } else {
                ph.r = 1;
                ph.b = d <= 3 ? d - 2 : 1;
            }
        }
    }
    return ph;
}

}  // namespace

KleinSurface::KleinSurface(int kind_) : spine(9, 3), kind(kind_) {
    fitArrays(*this);
    buildSpine();
    buildGrid();
}

void KleinSurface::buildSpine() {
    fitArrays(*this);
    const double m = unitMorph(morph);

    const Phases phases = phasesOf(kind, m);
    const double a = phases.a, r = phases.r, b = phases.b;
    double c = 1.1;
    if (kind == 0) c = 0.6;
    else if (kind == 1) c = 0.6 + (1.1 - 0.6) * m;

    const double g = 0.7 * c;
    const double e = 0.2 * c;
    const double f = 2 * c;
    const double h = 2.5 * c;
    const double z0 = e + g + g;
    const double sigma = kind == 4 ? -1 : 1;

    const double angleA = a * halfPi;
    const double angleB = b * halfPi;
    const double neck = (1 - a) * z0 + a * e;
    const double cosA = std::cos(angleA), sinA = std::sin(angleA);
    const double cosB = std::cos(angleB), sinB = std::sin(angleB);
    const double cos2A = cosA * cosA - sinA * sinA, sin2A = 2 * sinA * cosA;
    const double cos3A = cos2A * cosA - sin2A * sinA, sin3A = sin2A * cosA + cos2A * sinA;

    Vector3 p[9];
    p[0] = Vector3(-f - g * cosB, 0, z0 - g * sinB);
    p[1] = Vector3(-f, 0, z0);
    p[2] = Vector3(0, 0, z0);
    p[3] = Vector3(h, 0, neck);
    p[4] = p[3] + Vector3(f * cosA, f * sinA, 0);
    p[5] = p[4] + Vector3(h * cos2A, h * sin2A, 0);
    p[6] = p[5] + Vector3(f * cos3A, f * sin3A, 0);
    p[7] = p[6] + Vector3(f * cos2A, f * sin2A, 0);
    p[8] = p[7] + Vector3(g * cosB * cos2A, g * cosB * sin2A, g * sinB);
    for (int i = 0; i < 9; ++i) spine.setControlPoint(i, sigma * p[i].x, p[i].y, p[i].z);

    for (int j = 0; j < rows; ++j) {
        const double u = j * (1 + r) * 0.5 / (rows - 1);
        const CurvePoint sample = spine.pointAndTangent(u);
        const Vector3& tangent = sample.tangent;
        Vector3 q(tangent.x, tangent.y, 0);
        // Where the curve runs straight up in radius (the bottle's flat bottom)
        // the plane direction comes from a little further along.
        if (q.x * q.x + q.y * q.y < 0.00001) {
            const Vector3 t2 = spine.pointAndTangent(u < 0.5 ? u + 0.1 : u - 0.1).tangent;
            q = Vector3(t2.x, t2.y, 0);
        }
        SpineFrame& frame = frames[j];
        frame.side = unitOr(Vector3(q.y, -q.x, 0), Vector3(0, -1, 0));
        frame.tangent = Z.cross(frame.side);
        const Vector3 k = tangent.cross(frame.side);
        frame.centre = Vector3(sample.point.x, sample.point.y, 0);
        frame.splinePoint = sample.point;
        frame.up = Z;
        frame.slopeVector = Vector3(k.x, k.y, 0);
        frame.slope = k.z;
        frame.radius = sample.point.z;
    }
}

void KleinSurface::buildGrid() {
    fitArrays(*this);
    double p = 1;
    double phi0 = -pi, phi1 = pi;
    if (kind == 0) p = 0.99 * unitMorph(morph) + 0.01;
    const bool halves = cut > 0;
    if (halves) {
        p = 1 - 0.99 * cut;
        phi0 = -halfPi;
        phi1 = halfPi;
    }
    for (int i = 0; i < columns; ++i) {
        const double d = static_cast<double>(i) / (columns - 1);
        const double phi = ((1 - d) * phi0 + d * phi1) * p;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        for (int j = 0; j < rows; ++j) {
            const SpineFrame& fr = frames[j];
            const Vector3 around = cosPhi * fr.up + sinPhi * fr.side;
            const std::size_t index = static_cast<std::size_t>(i) + static_cast<std::size_t>(columns) * j;
            if (!halves) {
                // An open arc keeps its length 2 pi rho by growing its radius
                // as it closes less, pinned at its middle above the spine.
                double radius = fr.radius;
                Vector3 centre = fr.centre;
                if (p < 1) {
                    radius = fr.radius / p;
                    centre = fr.splinePoint - radius * fr.up;
                }
                positions[index] = centre + radius * around;
                normals[index] = fr.slopeVector + fr.slope * around;
            } else {
                const Vector3 arcPoint = fr.centre + fr.radius * around;
                const Vector3 arcNormal = fr.slopeVector + fr.slope * around;
                const Vector3 flatPoint = fr.centre + (d - 0.5) * fr.side + fr.radius * cosPhi * fr.up;
                const Vector3 flatNormal = fr.slopeVector + fr.slope * fr.up;
                positions[index] = p * arcPoint + (1 - p) * flatPoint;
                normals[index] = unitOr(p * arcNormal + (1 - p) * flatNormal, fr.up);
            }
        }
    }
    weldSeams(!halves && p == 1);
}

LabelGrid KleinSurface::labelGrid(const LabelPatch& patch, int width, int height) const {
    LabelGrid grid;
    const RowGroup& g = patch.rows;
    const int columnSpan = g.lastColumn - g.firstColumn;
    const int firstRow = std::max(g.first, 0), lastRow = std::min(g.last, rows - 1);
    const int firstColumn = std::max(g.firstColumn, 0), lastColumn = std::min(g.lastColumn, columns - 1);
    if (g.last <= g.first || lastRow < firstRow || lastColumn < firstColumn ||
        static_cast<int>(positions.size()) < rows * columns)
        return grid;
    grid.columns = lastColumn - firstColumn + 1;
    for (int j = firstRow; j <= lastRow; ++j) {
        const double t = patch.t0 + (j - g.first) * (patch.t1 - patch.t0) / (g.last - g.first);
        for (int i = firstColumn; i <= lastColumn; ++i) {
            const double s =
                columnSpan > 0 ? patch.sFirst + (patch.sLast - patch.sFirst) * (i - g.firstColumn) / columnSpan
                               : patch.sFirst;
            grid.corners.push_back({position(i, j), s * width, t * height});
        }
    }
    return grid;
}

void KleinSurface::weldSeams(bool closedAround) {
    // Where two grid lines are one curve they are drawn from the same vertices:
    // computed separately they miss each other by rounding, or by the one-sided
    // tangent at the spine's end, and the background shows through the crack.
    const int last = columns - 1;
    if (closedAround) {
        // The angles -pi and pi.
        for (int j = 0; j < rows; ++j) {
            positions[last + columns * j] = positions[columns * j];
            normals[last + columns * j] = normals[columns * j];
        }
    }
    const Phases phases = phasesOf(kind, unitMorph(morph));
    if (phases.r == 1 && phases.b == 1) {
        // The finished bottle's end ring is its first ring reflected: the same
        // points in the opposite order, facing the other way.
        const std::size_t end = static_cast<std::size_t>(columns) * (rows - 1);
        for (int i = 0; i < columns; ++i) {
            positions[end + i] = positions[last - i];
            normals[end + i] = -normals[last - i];
        }
    }
}
