/*
 * Turns control values into drawing parameters, holding out-of-range input at the ends.
 */
#include "scenes/klein/KleinDrawingMath.h"

#include <cmath>

int edgeTubeIndex(double where, int count) {
    if (count < 1) return 0;
    // For where = 0.5 and count = 10 this is 5.0, so index 5.
    const double at = (count - 1) * where + 0.5;
    if (!(at >= 1)) return 0;  // also NaN; below 1 it truncates to 0
    if (at >= count - 1) return count - 1;
    return static_cast<int>(at);
}

CutStage cutInTwoStage(double morph) {
    CutStage stage;
    if (!(morph > 0)) return stage;  // also NaN: the whole bottle
    if (morph > 1) morph = 1;
    // A morph of 0.75 gives k = 1.5, which becomes k = 1 and cut = 0.5.
    stage.k = 2 * morph;
    if (stage.k > 1) {
        stage.cut = stage.k - 1;
        stage.k = 1;
    } else {
        stage.cut = 0.00001;
    }
    return stage;
}
