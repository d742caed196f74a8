// Small pure steps of the Klein bottle drawing, kept apart from the GL calls
// so that they are tested without a context.
#pragma once

/// The grid line nearest where * (count - 1), rounding half up, within 0 ... count - 1
/// (the column or row an edge tube runs along); a non-finite where gives 0.
int edgeTubeIndex(double where, int count);

/// How far the cut bottle's halves have come apart (k, 0 ... 1) and flattened (cut, 0 ... 1).
struct CutStage {
    double k = 0;
    double cut = 0;
};

/// The stage for a morph in [0, 1]: the first half separates (with a tiny cut that already
/// splits the tube), the second flattens. Values outside are held at the ends; NaN counts as 0.
CutStage cutInTwoStage(double morph);
