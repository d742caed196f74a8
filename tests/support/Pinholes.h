// Pinholes: single pixels through which something far behind a surface shows
// (the background or the surface's inside), found in the depth buffer of a
// rendered frame, and the ones among them that lie on a seam of the surface.
#pragma once

#include <array>
#include <vector>

#include "geom/Vector3.h"

class OffscreenFrame;

/// One pixel of a frame, origin bottom-left.
struct FramePixel {
    int x;
    int y;
};

/// The pixels of the frame, which must be bound, that lie deeper than at least six of their eight
/// neighbours by more than gap, in eye-space units under a perspective projection with the given
/// near and far planes: a pixel of background or of a far wall seen through a crack less than a
/// pixel wide, wherever the crack's line runs. A surface bends too little from one pixel to the
/// next to do that; the tip of a narrowing wedge of background between two outlines can, which is
/// why the check is confined to seams below.
std::vector<FramePixel> findPinholes(const OffscreenFrame& frame, double nearPlane, double farPlane, double gap);

/// A line on a model, as points joined by straight pieces, with the model-view matrix (column-major,
/// as glGetDoublev gives it) the model was drawn under.
struct SeamLine {
    std::vector<Vector3> points;
    std::array<double, 16> modelView;
};

/// The current model-view matrix.
std::array<double, 16> currentModelView();

/// The pinholes of the frame (as findPinholes) that lie within reach pixels of one of the lines,
/// projected with the current projection matrix onto the whole frame.
std::vector<FramePixel> pinholesOnSeams(const OffscreenFrame& frame, const std::vector<SeamLine>& seams,
                                        double nearPlane, double farPlane, double gap, double reach);
