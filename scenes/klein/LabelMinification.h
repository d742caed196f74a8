// LabelMinification: how small the bottle label is drawn, as the number of its texels that
// fall on one pixel, and the mipmap level bias the label is drawn with for it.
//
// Drawn at up to about two texels a pixel, the label's plain bilinear picture (level 0) reads
// well and is what a hall screen has always shown. Drawn smaller it skips texels and its
// letters break up, so the mipmap levels must take over. OpenGL picks the level of every
// pixel from that pixel's own scale, which cannot tell the two apart: on a 1920 x 1080 screen
// the label's foreshortened sides are as small as the middle of an 800 x 600 one. So the
// choice is made for the label as a whole, from its typical scale, through the level bias:
// far below zero while the label is drawn large (every pixel from level 0), rising to a
// small negative bias where the label is drawn small, over a range of sizes so that nothing
// jumps as the label travels along the bottle or the window is resized.
#pragma once

#include <vector>

#include "geom/Vector3.h"

/// Where model points land in the window: the current GL matrices (column-major, as
/// glGetFloatv gives them) and the viewport (x, y, width, height).
struct WindowMapping {
    float modelview[16] = {};
    float projection[16] = {};
    int viewport[4] = {};
};

/// A corner of the label's grid: its place in model space and its texture coordinates in
/// texels (s times the image's width, t times its height).
struct LabelCorner {
    Vector3 position;
    double u = 0;
    double v = 0;
};

/// A piece of the label's grid: corners in rows of `columns`, each row joined to the next.
struct LabelGrid {
    std::vector<LabelCorner> corners;
    int columns = 0;
};

/// The value labelMinification gives when no cell of the grid is seen.
constexpr double noLabelSeen = -100;

/// log2 of the label's texels per pixel (GL's level of detail, lambda, before any bias):
/// over the cells of the grids, the screen-area-weighted median of each cell's GL scale
/// factor, the longer of the texel steps a pixel to the right and a pixel up. Cells behind
/// the eye, outside the viewport or seen edge on do not count; with none left, noLabelSeen.
double labelMinification(const std::vector<LabelGrid>& grids, const WindowMapping& mapping);

/// The level bias for a label at that minification: largeLabelBias up to
/// plainUpTo, smallLabelBias from mippedFrom on, straight between (noLabelSeen: largeLabelBias).
double labelLodBias(double minification);

/// Far enough below zero that every pixel of a label drawn at up to plainUpTo samples level 0.
constexpr double largeLabelBias = -2.0;
/// The bias of a label drawn small: a little sharper than the plain level choice, which
/// blurs more than the label's texels need.
constexpr double smallLabelBias = -0.75;
constexpr double plainUpTo = 1.25;
constexpr double mippedFrom = 1.75;
