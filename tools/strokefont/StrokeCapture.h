// Captures what a piece of line drawing sends to OpenGL, exactly: the segments
// through feedback mode, the vertices and primitives the pipeline statistics
// count, and the model-view matrix it leaves. Needs a current GL context.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gl/StrokeFont.h"

/// A line segment as feedback mode reports it, in model coordinates.
struct FeedbackSegment {
    StrokePoint from;
    StrokePoint to;
    bool reset;  // reported as GL_LINE_RESET_TOKEN (the driver may never do so)
};

/// Everything one drawing gave.
struct StrokeDrawing {
    std::vector<FeedbackSegment> segments;
    int otherPrimitives = 0;  // points, polygons, bitmaps: not expected from a stroke font
    bool offPlane = false;    // some vertex had z other than 0
    bool outside = false;     // some vertex reached the edge of the exact box, where clipping may have moved it
    long long vertices = 0;   // vertices submitted, counted by the pipeline statistics
    long long primitives = 0; // primitives submitted: for line strips, their segments
    std::array<float, 16> modelview{};  // as left by the drawing, which starts from the identity
};

bool operator==(const StrokeDrawing& a, const StrokeDrawing& b);

class StrokeCapture {
public:
    /// Half the side of the square in which window coordinates equal model coordinates bit for
    /// bit: the projection scales by 1 / extent and the viewport back by extent, both powers of two.
    static constexpr float extent = 512;

    /// Looks up the entry points and makes its framebuffer; ok() is false, with error() saying
    /// why, when the driver has no pipeline statistics.
    StrokeCapture();
    ~StrokeCapture();
    StrokeCapture(const StrokeCapture&) = delete;
    StrokeCapture& operator=(const StrokeCapture&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    /// Runs draw twice from an identity model-view under the exact projection, into a small
    /// framebuffer of its own: once in feedback mode, once rendering with the statistics
    /// counting. Framebuffer, viewport, matrices and matrix mode are put back afterwards.
    /// Only when ok(). Coordinates are exact down to magnitudes of 2^-100, below which the
    /// driver may flush them to zero.
    StrokeDrawing capture(const std::function<void()>& draw);

private:
    bool ok_ = false;
    std::string error_;
    unsigned queries_[2] = {0, 0};
    unsigned framebuffer_ = 0;
    unsigned renderbuffer_ = 0;
};
