/*
 * Renders offscreen and turns the result into plain data for assertions, either pixels or feedback
 * primitives. On the pixel path a TestFrame binds its frame, something is drawn, and capture()
 * copies the colours that the counting and bounding queries then read through pixel(), so drawing
 * done after a capture stays invisible until the next one. On the feedback path captureFeedback()
 * parses the values GL reports into primitives, which the small counting functions summarise. Both
 * paths need a current GL context and act on its global state, such as the matrices and the matrix
 * mode.
 */
#include "support/GlTestSupport.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scene/Scene.h"

// Aborts the whole program when the frame is not usable, because a constructor cannot end a test
// with a fatal assertion.
TestFrame::TestFrame(int width, int height) : frame_(width, height) {
    if (!frame_.ok()) std::abort();
    frame_.bind();
}

TestFrame::~TestFrame() { frame_.unbind(); }

void TestFrame::capture() { pixels_ = frame_.readRgb(); }

// The copy holds three bytes a pixel, row after row: in an 800-wide frame (2, 1) starts at (800 +
// 2) * 3 = 2406. at() throws before the first capture or past the end, but x must stay below the
// width, since x = 800 in row 0 would read (0, 1).
Rgb TestFrame::pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * frame_.width() + x) * 3;
    return {pixels_.at(i), pixels_.at(i + 1), pixels_.at(i + 2)};
}

// The limit is inclusive and applies to each channel alone. Channels are ints, so the differences
// can go negative before abs.
bool nearRgb(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

// Pixel (x, y) lands at index y * width + x, so two snapshots of equal width can be compared index
// by index.
std::vector<Rgb> TestFrame::pixels() const {
    std::vector<Rgb> out;
    out.reserve(static_cast<std::size_t>(frame_.width()) * frame_.height());
    for (int y = 0; y < frame_.height(); ++y)
        for (int x = 0; x < frame_.width(); ++x) out.push_back(pixel(x, y));
    return out;
}

int TestFrame::countWhere(const std::function<bool(int x, int y, const Rgb& colour)>& match) const {
    int n = 0;
    for (int y = 0; y < frame_.height(); ++y)
        for (int x = 0; x < frame_.width(); ++x) n += match(x, y, pixel(x, y));
    return n;
}

int TestFrame::countNear(const Rgb& colour, int tolerance) const {
    return countWhere([&](int, int, const Rgb& c) { return nearRgb(c, colour, tolerance); });
}

// Unlike nearRgb, this adds the channel differences up: with tolerance 2, a pixel off by 2 on all
// three channels is near there but counts here, as 6 > 2.
int pixelsDiffering(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int tolerance) {
    if (a.size() != b.size()) {
        ADD_FAILURE() << "snapshots of " << a.size() << " and " << b.size() << " pixels";
        // Reports the larger size as the difference, so a caller expecting few differing pixels
        // does not see a zero.
        return static_cast<int>(std::max(a.size(), b.size()));
    }
    int n = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        n += std::abs(a[k][0] - b[k][0]) + std::abs(a[k][1] - b[k][1]) + std::abs(a[k][2] - b[k][2]) > tolerance;
    return n;
}

// Both ends of the box are inclusive, so a single matching pixel gives x0 = x1 and y0 = y1.
// Without a match box is left untouched, so check the result before reading it.
bool TestFrame::boundsWhere(const std::function<bool(int x, int y, const Rgb& colour)>& match, int box[4]) const {
    bool any = false;
    for (int y = 0; y < frame_.height(); ++y) {
        for (int x = 0; x < frame_.width(); ++x) {
            if (!match(x, y, pixel(x, y))) continue;
            // The first match seeds all four edges, which spares the caller from initialising box.
            if (!any) {
                box[0] = box[1] = x;
                box[2] = box[3] = y;
                any = true;
            }
            box[0] = std::min(box[0], x);
            box[1] = std::max(box[1], x);
            box[2] = std::min(box[2], y);
            box[3] = std::max(box[3], y);
        }
    }
    return any;
}

bool TestFrame::boundsOfOther(const Rgb& background, int tolerance, int box[4]) const {
    return boundsWhere([&](int, int, const Rgb& c) { return !nearRgb(c, background, tolerance); }, box);
}

// The frame must still be bound here. Capturing last makes the pixel queries answer for this
// drawing.
void drawSceneView(Scene& scene, TestFrame& frame) {
    scene.setupProjection(frame.frame().width(), frame.frame().height());
    scene.setupLighting();
    scene.clear();
    scene.draw();
    frame.capture();
}

// One unit is one pixel with the origin at the bottom left, matching the coordinates of
// TestFrame::pixel. The previous matrices are overwritten; use PixelProjectionScope where they
// must survive.
void setPixelProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

PixelProjectionScope::PixelProjectionScope(int width, int height) {
    // The switches have to be saved before setPixelProjection turns lighting and depth test off.
    // GL guarantees only two entries on the projection stack, so scopes should not be nested.
    glPushAttrib(GL_ENABLE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    setPixelProjection(width, height);
}

// Pushes and pops made during the guard's lifetime must balance, or these pops restore the wrong
// entries. The matrix mode is not among the saved switches and ends as model-view.
PixelProjectionScope::~PixelProjectionScope() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Geometry outside the box is clipped before GL reports it, so extent must cover all that draw
// emits. The draw callback starts in model-view mode and must leave both matrix stacks balanced.
std::vector<FeedbackPrimitive> captureFeedback(const std::function<void()>& draw, double extent) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<GLfloat> buffer(1 << 22);
    // GL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode yields the number of values written, or a negative number on overflow;
    // the parsing loop then never runs and the result is empty.
    const GLint size = glRenderMode(GL_RENDER);
    // An overflowing buffer reports nothing, which a test counting absent primitives would take as a pass.
    if (size < 0) ADD_FAILURE() << "feedback buffer of " << buffer.size() << " values overflowed";
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    // Window coordinates back to model coordinates: x_w = vx + (x + 1) w / 2,
    // z_w = (z_ortho + 1) / 2 with z_ortho = -z / extent.
    auto toModel = [&](const GLfloat* v) {
        // With a viewport 800 wide starting at 0 and extent 10, x_w = 600 gives nx = 0.5 and a
        // model x of 5. The depth formula relies on the default depth range of 0 to 1: z_w = 0.25
        // gives nz = -0.5 and z = 5.
        const double nx = (v[0] - viewport[0]) * 2.0 / viewport[2] - 1;
        const double ny = (v[1] - viewport[1]) * 2.0 / viewport[3] - 1;
        const double nz = v[2] * 2.0 - 1;
        return Vector3(nx * extent, ny * extent, -nz * extent);
    };
    std::vector<FeedbackPrimitive> out;
    // Position, colour and texture coordinates make 11 values a vertex, so a triangle takes 1
    // token + 1 count + 33 = 35 values.
    const int stride = 3 + 4 + 4;  // GL_3D_COLOR_TEXTURE in RGBA mode
    for (GLint i = 0; i < size;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        FeedbackPrimitive p{FeedbackPrimitive::Other, {}, {}, {}};
        int n = 0;
        if (token == GL_POINT_TOKEN) {
            p.kind = FeedbackPrimitive::Point;
            n = 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = token == GL_LINE_TOKEN ? FeedbackPrimitive::Line : FeedbackPrimitive::LineReset;
            n = 2;
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = FeedbackPrimitive::Polygon;
            // Polygons alone carry a vertex count after their token.
            n = static_cast<int>(buffer[i++]);
        } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            p.kind = FeedbackPrimitive::Bitmap;
            n = 1;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            // A pass-through marker is followed by one value, skipped to stay aligned with the
            // next token.
            ++i;
            continue;
        } else {
            // The length of an unknown record cannot be told, so parsing stops and keeps what came
            // before.
            break;
        }
        for (int k = 0; k < n; ++k, i += stride) {
            p.vertices.push_back(toModel(&buffer[i]));
            p.colours.push_back({buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]});
            p.texCoords.push_back({buffer[i + 7], buffer[i + 8], buffer[i + 9], buffer[i + 10]});
        }
        out.push_back(std::move(p));
    }
    return out;
}

// A corner shared by several primitives appears once for each of them.
std::vector<Vector3> allVertices(const std::vector<FeedbackPrimitive>& primitives) {
    std::vector<Vector3> out;
    for (const FeedbackPrimitive& p : primitives) out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

int polygonCount(const std::vector<FeedbackPrimitive>& primitives) {
    int n = 0;
    for (const FeedbackPrimitive& p : primitives) n += p.kind == FeedbackPrimitive::Polygon;
    return n;
}

// A triangle cut by the clipping box may come back with more corners and is then not counted.
int triangleCount(const std::vector<FeedbackPrimitive>& primitives) {
    int n = 0;
    for (const FeedbackPrimitive& p : primitives) n += p.kind == FeedbackPrimitive::Polygon && p.vertices.size() == 3;
    return n;
}

int vertexCount(const std::vector<FeedbackPrimitive>& primitives, FeedbackPrimitive::Kind kind) {
    int n = 0;
    for (const FeedbackPrimitive& p : primitives)
        if (p.kind == kind) n += static_cast<int>(p.vertices.size());
    return n;
}

// Draining clears the error flags, so the next check sees only newer errors.
unsigned firstGlError() {
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (first == GL_NO_ERROR) first = e;
    return first;
}
