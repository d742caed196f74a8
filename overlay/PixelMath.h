// Conversions from the overlay's double pixel arithmetic to whole pixels.
#pragma once

#include <climits>
#include <cmath>

/// v truncated toward zero, pinned to the int range; NaN gives 0. Out-of-range
/// double-to-int casts are undefined, and a degenerate widget (a zero-length
/// track, a zero spacing) would otherwise produce them.
inline int truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

/// Milliseconds from then to now on the int clock, right across its wrap past INT_MAX.
inline int elapsedMs(int now, int then) {
    return static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(then));
}
