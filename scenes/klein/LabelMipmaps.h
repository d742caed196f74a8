// LabelMipmaps: the chain of ever smaller copies of the label picture that OpenGL
// picks from when the label is drawn smaller than its 512 x 512 pixels. Without
// them a minified label skips texels and its words break up ("MATHEVATICAL").
// Built here, once, rather than by the driver, so every GL back end gets the same
// levels through plain glTexImage2D calls.
#pragma once

#include <vector>

#include "scenes/klein/LabelImage.h"

/// The next level: each side halved (rounded down, at least 1), every pixel the mean of the
/// 2 x 2 block above it (a 2 x 1 or 1 x 2 block where a side is already 1; an odd side's last
/// row or column folds into the block beside it). The mean is taken over the stored values,
/// rounded to nearest, as GL_LINEAR blends within a level, so dark thin strokes on the pale
/// field keep their weight. An empty image gives an empty image.
LabelImage halvedImage(const LabelImage& image);

/// Level 0 (the image itself) down to 1 x 1: the full chain GL_LINEAR_MIPMAP_LINEAR needs.
std::vector<LabelImage> mipmapLevels(const LabelImage& image);
