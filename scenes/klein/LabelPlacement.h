// LabelPlacement: where the bottle label sits on the grid for a morph value,
// which grid strips carry its texture and which are left as glass.
//
// The label starts at row c = trunc(2 N morph) taken modulo N; each pass of c
// through the seam mirrors it (the tube is glued to itself with a reflection),
// so it is mirrored when trunc(2 N morph) modulo 2N is N or more.
#pragma once

/// Grid strips first ... last (strip j joins rows j and j + 1) over columns firstColumn ... lastColumn.
struct RowGroup {
    int first = 0;
    int last = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

/// A textured piece of the grid: t runs t0 -> t1 along the strips, s sFirst -> sLast across the columns.
struct LabelPatch {
    RowGroup rows;
    double t0 = 0;
    double t1 = 0;
    double sFirst = 0;
    double sLast = 0;
};

struct LabelPlacement {
    int c = 0;             // first row of the label
    int a = 0;             // end row, (c + 10) mod N
    bool flipped = false;  // seen through the seam an odd number of times
    int e = 0;             // last column of the label before the seam
    int d = 0;             // last column of the label after the seam
    int patchCount = 0;
    LabelPatch patches[2];
    int glassCount = 0;
    RowGroup glass[5];  // the strips outside the label
};

/// The label's place for a morph value on a grid of rows x columns (100 x 50 on the bottle).
/// Any finite morph gives rows within the grid; a non-finite one counts as 0.
LabelPlacement labelPlacement(double morph, int rows, int columns);
