// Helpers for tests that need a real GL context: the test main creates a GLUT
// window on the X server, and these render offscreen, read pixels back and
// capture what OpenGL's feedback mode reports.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "still/OffscreenFrame.h"
#include "geom/Vector3.h"

class Scene;

/// An 8-bit RGB colour read back from a frame.
using Rgb = std::array<int, 3>;

/// Are two colours within tolerance on every channel?
bool nearRgb(const Rgb& a, const Rgb& b, int tolerance = 2);

/// An offscreen frame bound for the test's lifetime, with pixel reads.
class TestFrame {
public:
    explicit TestFrame(int width = 800, int height = 600);
    ~TestFrame();
    /// Reads the whole frame once; pixel() then answers from that copy.
    void capture();
    /// Colour at (x, y), origin bottom-left, from the last capture().
    Rgb pixel(int x, int y) const;
    /// Every pixel of the last capture, row by row from the bottom.
    std::vector<Rgb> pixels() const;
    /// How many pixels of the last capture satisfy match(x, y, colour).
    int countWhere(const std::function<bool(int x, int y, const Rgb& colour)>& match) const;
    /// How many pixels of the last capture lie within tolerance of a colour.
    int countNear(const Rgb& colour, int tolerance) const;
    /// Bounding box [x0, x1] x [y0, y1] of the pixels of the last capture for which
    /// match(x, y, colour) holds; false when there is none.
    bool boundsWhere(const std::function<bool(int x, int y, const Rgb& colour)>& match, int box[4]) const;
    /// Bounding box of pixels differing from a colour by more than tolerance; false when there is none.
    bool boundsOfOther(const Rgb& background, int tolerance, int box[4]) const;
    OffscreenFrame& frame() { return frame_; }

private:
    OffscreenFrame frame_;
    std::vector<std::uint8_t> pixels_;
};

/// Draws a scene's 3D view into the frame as the viewer does, without the overlay, and captures it.
void drawSceneView(Scene& scene, TestFrame& frame);

/// Sets the window-pixel projection the overlay pass draws under: glOrtho(0, width, 0, height,
/// -200, 200), an identity model-view (left as the matrix mode), lighting and depth test off.
void setPixelProjection(int width = 800, int height = 600);

/// The window-pixel projection of setPixelProjection for the guard's lifetime; both matrices and
/// the enable switches are put back as they were when it ends.
class PixelProjectionScope {
public:
    explicit PixelProjectionScope(int width = 800, int height = 600);
    ~PixelProjectionScope();
    PixelProjectionScope(const PixelProjectionScope&) = delete;
    PixelProjectionScope& operator=(const PixelProjectionScope&) = delete;
};

/// How many pixels of two same-sized snapshots differ by more than tolerance, summed over the channels.
int pixelsDiffering(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int tolerance);

/// One primitive reported by feedback mode.
struct FeedbackPrimitive {
    enum Kind { Point, Line, LineReset, Polygon, Bitmap, Other } kind;
    std::vector<Vector3> vertices;  // model coordinates, recovered from window coordinates
    std::vector<std::array<float, 4>> colours;
    std::vector<std::array<float, 4>> texCoords;  // s, t, r, q as the current texture matrix leaves them
};

/// Runs draw under an orthographic box of +-extent on every axis (identity
/// model-view) in feedback mode and returns the primitives with their vertices
/// mapped back to model coordinates, their colours and texture coordinates.
/// Lighting state is whatever draw sets.
std::vector<FeedbackPrimitive> captureFeedback(const std::function<void()>& draw, double extent = 10);

/// The vertices of all primitives, in the order reported.
std::vector<Vector3> allVertices(const std::vector<FeedbackPrimitive>& primitives);

/// Number of polygons among the primitives.
int polygonCount(const std::vector<FeedbackPrimitive>& primitives);

/// Number of three-cornered polygons among the primitives.
int triangleCount(const std::vector<FeedbackPrimitive>& primitives);

/// Number of vertices in all primitives of one kind.
int vertexCount(const std::vector<FeedbackPrimitive>& primitives, FeedbackPrimitive::Kind kind);

/// Drains glGetError and returns the first error seen (GL_NO_ERROR when none).
unsigned firstGlError();
