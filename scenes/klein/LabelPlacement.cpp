#include "scenes/klein/LabelPlacement.h"

#include <cmath>

namespace {

RowGroup group(int first, int last, int firstColumn, int lastColumn) {
    RowGroup g;
    g.first = first;
    g.last = last;
    g.firstColumn = firstColumn;
    g.lastColumn = lastColumn;
    return g;
}

LabelPatch patch(const RowGroup& rows, double t0, double t1, double sFirst, double sLast) {
    LabelPatch p;
    p.rows = rows;
    p.t0 = t0;
    p.t1 = t1;
    p.sFirst = sFirst;
    p.sLast = sLast;
    return p;
}

}  // namespace

LabelPlacement labelPlacement(double morph, int rows, int columns) {
    const int n = rows;
    LabelPlacement l;
    if (n < 1) return l;

    // A dial spun for days makes 2 N morph far larger than any int, so the row
    // is found in floating point: truncated toward zero like an int
    // conversion, then reduced modulo 2 N (one period of row and mirror).
    // Both steps are exact for doubles.
    double start = std::trunc(2.0 * n * morph);
    if (!std::isfinite(start)) start = 0;
    double r = std::fmod(start, 2.0 * n);
    if (r < 0) r += 2.0 * n;
    l.flipped = r >= n;
    l.c = static_cast<int>(l.flipped ? r - n : r);

    l.e = 30;
    l.d = columns - 21;
    if (l.flipped) {
        const int t = l.e;
        l.e = l.d;
        l.d = t;
    }
    l.a = (l.c + 10) % n;
    const double s0 = l.flipped ? 1 : 0;
    const double s1 = l.flipped ? 0 : 1;
    const int c = l.c, a = l.a, e = l.e, d = l.d;
    const int lastColumn = columns - 1;

    if (c < a) {
        l.patches[l.patchCount++] = patch(group(c, a, e - 10, e), 0, 1, s0, s1);
        l.glass[l.glassCount++] = group(c, a, e, lastColumn);
        l.glass[l.glassCount++] = group(c, a, 0, e - 10);
        l.glass[l.glassCount++] = group(0, c, 0, lastColumn);
        l.glass[l.glassCount++] = group(a, n - 1, 0, lastColumn);
    } else {
        // Across the seam the last row and row 0 are one ring, so the label spans
        // nine strips: a after the seam, N - 1 - c before it.
        const double split = 1 - 0.1 * a;
        if (a > 0) l.patches[l.patchCount++] = patch(group(0, a, d - 10, d), split, 1, s1, s0);
        if (c < n - 1) l.patches[l.patchCount++] = patch(group(c, n - 1, e - 10, e), 0, split, s0, s1);
        if (a > 0) {
            l.glass[l.glassCount++] = group(0, a, d, lastColumn);
            l.glass[l.glassCount++] = group(0, a, 0, d - 10);
        }
        if (c < n - 1) {
            l.glass[l.glassCount++] = group(c, n - 1, e, lastColumn);
            l.glass[l.glassCount++] = group(c, n - 1, 0, e - 10);
        }
        l.glass[l.glassCount++] = group(a, c, 0, lastColumn);
    }
    return l;
}
