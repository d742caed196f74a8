// One glyph of a stroke font as captured from the GL calls that draw it.
#pragma once

#include <string>
#include <vector>

#include "StrokeCapture.h"
#include "gl/StrokeFont.h"

struct CapturedGlyph {
    std::vector<std::vector<StrokePoint>> strips;
    float advance = 0;
    int width = 0;
    bool drawn = false;  // false when drawing it sent nothing and left the matrix as it was
};

/// Turns the drawing of one glyph into its strips and advance. Feedback shows segments: they
/// join into one strip while each starts exactly where the previous one ended and no
/// GL_LINE_RESET_TOKEN (which this Mesa never sends) begins a new one. The pipeline statistics
/// count the strips really begun (vertices less primitives) and the segments; where they count
/// more strips than feedback shows, the extra ones begin at joints, which is settled only when
/// there are just as many joints (every segment is then a strip of its own). The drawing must
/// be lines only, flat and inside the exact box, and the matrix it leaves the identity moved
/// along x. False with a one-line reason otherwise.
bool glyphFromDrawing(const StrokeDrawing& drawing, int width, CapturedGlyph* glyph, std::string* fault);
