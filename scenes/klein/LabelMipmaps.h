// LabelMipmaps: the chain of ever smaller copies of the label picture that OpenGL
// picks from when the label is drawn smaller than its 512 x 512 pixels. Without
// them a minified label skips texels and its words break up ("MATHEVATICAL").
// Built here, once, rather than by the driver, so every GL back end gets the same
// levels through plain glTexImage2D calls.
//
// Each level is filtered straight from the picture with the Mitchell-Netravali cubic
// (B = C = 1/3) stretched to the level's texel, in linear light. Of the filters tried
// (box, tent, Gaussian, Catmull-Rom, Lanczos 2 and 3; on stored values and in linear
// light), it drew the label at 800 x 600 closest to a 16-sample rendering of it: a box
// on stored values blurs the letters and keeps dark strokes too heavy, the sharper
// cubics and Lanczos ring round the strokes.
#pragma once

#include <vector>

#include "scenes/klein/LabelImage.h"

/// Level `level` of the image (level 0 is the image itself): each side halved that many
/// times (rounded down, at least 1), every texel the filter's weighted mean of the image's
/// pixels around its centre, taken in linear light (sRGB decoded, averaged, encoded again,
/// rounded to nearest) and for each channel apart; pixels beyond an edge repeat the edge.
/// An empty image, a pixel buffer shorter than its size or a negative level gives an
/// empty image.
LabelImage mipmapLevel(const LabelImage& image, int level);

/// Level 0 (the image itself) down to 1 x 1: the full chain GL_LINEAR_MIPMAP_LINEAR needs.
std::vector<LabelImage> mipmapLevels(const LabelImage& image);
