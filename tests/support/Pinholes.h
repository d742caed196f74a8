// Pinholes on seams: single pixels along a seam of a rendered surface through
// which something far behind it shows (the background, or the surface's
// inside), found in the depth buffer of the frame.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geom/Vector3.h"

class OffscreenFrame;
class Scene;

/// One pixel of a frame, origin bottom-left.
struct FramePixel {
    int x;
    int y;
};

/// A line on a model, as points joined by straight pieces, with the model-view matrix (column-major,
/// as glGetDoublev gives it) the model was drawn under.
struct SeamLine {
    std::vector<Vector3> points;
    std::array<double, 16> modelView;
};

/// The current model-view matrix.
std::array<double, 16> currentModelView();

/// The pixels of the frame, which must be bound, within reach pixels of one of the lines (projected
/// with the current projection matrix onto the whole frame) that lie deeper than at least six of
/// their eight neighbours by more than gap, where the line runs within gap of those neighbours.
/// Depths are distances from the eye under a perspective with the given near and far planes.
///
/// Such a pixel shows the background or a far wall through a crack less than a pixel wide, along
/// whichever direction the crack runs; a surface bends too little from one pixel to the next to do
/// that. The tip of a narrowing wedge of background between two outlines can, which is why the
/// check keeps to the seams and to their own depth.
std::vector<FramePixel> pinholesOnSeams(const OffscreenFrame& frame, const std::vector<SeamLine>& seams,
                                        double nearPlane, double farPlane, double gap, double reach);

/// A view of a scene for the seam checks: degrees about the vertical screen axis, then about the
/// horizontal one, from where the scene's rotator stands.
struct SeamView {
    double aboutY;
    double aboutX;
};

/// Draws the scene at each view, at 800 x 600, 1600 x 1200 and 2400 x 1800, and adds a test failure
/// for every pinhole on the seams that `seams` gives for the drawn view. The scene's rotator is
/// turned back to where it stood after each view.
void expectNoSeamPinholes(Scene& scene, const std::vector<SeamView>& views,
                          const std::function<std::vector<SeamLine>()>& seams, const std::string& what);
