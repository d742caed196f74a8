// KleinSurface: a tube of varying radius swept along a plane B-spline spine.
// By kind and morph it is a rectangle rolling into a cylinder, the cylinder
// bending into the Klein bottle, the bottle itself, its mirror image, or the
// bottle cut lengthwise into two halves that flatten.
//
// NOTE: grid point (i, j), i around the tube (columns), j along it (rows), is
// stored at i + columns * j. The model is pure; the drawing operations are in
// KleinSurfaceDrawing.cpp and KleinSurfaceLabel.cpp.
#pragma once

#include <vector>

#include "geom/Vector3.h"
#include "scenes/klein/BSplineCurve.h"
#include "scenes/klein/LabelMinification.h"
#include "scenes/klein/LabelPlacement.h"
#include "scenes/klein/SpineFrame.h"

class KleinSurface {
public:
    /// Builds the spine and grid of the kind once.
    explicit KleinSurface(int kind_);

    /// Sets the nine control points from kind and morph, then samples the frames.
    void buildSpine();
    /// Fills positions and normals from the frames, kind, morph and cut.
    void buildGrid();

    /// Position of grid point (i, j), i around the tube, j along it.
    const Vector3& position(int i, int j) const { return positions[i + columns * j]; }
    /// Normal of grid point (i, j).
    const Vector3& normal(int i, int j) const { return normals[i + columns * j]; }

    /// The corners of a label patch as drawTexturedPatch draws it, with texture coordinates
    /// in texels of an image of width x height; rows and columns off the grid are left out.
    LabelGrid labelGrid(const LabelPatch& patch, int width, int height) const;

    /// The picture of the current kind; needs a GL context, like every drawing call below.
    void draw();
    /// The grid as quad strips in the current drawMode (solid, striped, glass).
    void drawSurface();
    /// Plain quad strips of rows first ... last (strip j joins rows j and j + 1), over columns
    /// firstColumn ... lastColumn; sets no state.
    void drawRows(int first, int last, int step, int firstColumn, int lastColumn);
    /// The four edges of the rolled-up rectangle as coloured tubes.
    void drawEdges();
    /// A hexagonal tube along the column nearest where * (columns - 1), hue running hue0 -> hue1.
    void drawColumnTube(double where, double hue0, double hue1);
    /// A hexagonal tube along the row nearest where * (rows - 1), hue running hue0 -> hue1.
    void drawRowTube(double where, double hue0, double hue1);
    /// Kind 7: two halves moving apart, then flattening; leaves cut at 0 and the whole tube in the grid.
    void drawCutInTwo();
    /// Kind 4: the label as a textured patch, the rest of the bottle as glass.
    void drawLabelled();
    /// Textured strips first ... last over columns firstColumn ... lastColumn, t from t0 to t1
    /// along the rows and s from sFirst to sLast across the columns.
    void drawTexturedPatch(int first, int last, int step, int firstColumn, int lastColumn, double t0, double t1,
                           double sFirst, double sLast);

    BSplineCurve spine;
    int drawMode = 0;  // 0 solid, 1 striped, 2 glass
    std::vector<SpineFrame> frames;
    int rows = 100;
    int columns = 50;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    int kind;
    double morph = 0;
    double cut = 0;  // 0 ... 1, how far the cut halves have flattened

private:
    /// Makes the grid lines that are one curve share their vertices: the last column the first
    /// when the tube is closed around, the last row the first reversed when the bottle's ends meet.
    void weldSeams(bool closedAround);
};
