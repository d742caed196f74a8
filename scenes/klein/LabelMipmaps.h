// LabelMipmaps: the chain of ever smaller copies of the label picture that OpenGL
// picks from when the label is drawn smaller than its 512 x 512 pixels. Without
// them a minified label skips texels and its words break up ("MATHEVATICAL").
// Built here, once, rather than by the driver, so every GL back end gets the same
// levels through plain glTexImage2D calls.
//
// Each level is filtered from the one above with the Mitchell-Netravali cubic (B = C = 1/3)
// stretched to the new texel, over the stored values, as GL_LINEAR blends texels and levels,
// so the dark thin strokes on the pale field keep the weight they have in the plain picture.
// Of the filters tried (box, tent, Catmull-Rom, Lanczos 3; on stored values and in linear
// light), with the level bias of LabelMinification.h it drew the label at 800 x 600 and
// 896 x 672 nearest to 16 samples a pixel averaged the same way: the box blurs the letters,
// Catmull-Rom and Lanczos ring round the strokes, and means in linear light thin the dark
// strokes on the pale field (closest to 16 samples averaged in linear light, but the
// lightest letters).
#pragma once

#include <vector>

#include "scenes/klein/LabelImage.h"

/// Level `level` of the image (level 0 is the image itself): each side halved that many
/// times (rounded down, at least 1), every texel the filter's weighted mean of the texels of
/// the level above around its centre, for each channel apart, pixels beyond an edge
/// repeating the edge; the levels' values are kept unrounded down the chain and rounded to
/// nearest (held within 0 ... 255) when stored. An empty image, a pixel buffer shorter than
/// its size or a negative level gives an empty image.
LabelImage mipmapLevel(const LabelImage& image, int level);

/// Level 0 (the image itself) down to 1 x 1: the full chain GL_LINEAR_MIPMAP_LINEAR needs.
std::vector<LabelImage> mipmapLevels(const LabelImage& image);
