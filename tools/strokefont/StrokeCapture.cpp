/*
 * Turns a drawing callback into numbers that can be compared bit for bit. The constructor looks up
 * the entry points and makes two queries and a small framebuffer; capture() sets a projection and
 * viewport that cancel out, runs the callback in feedback mode to read its segments, then runs it
 * again under the queries for the counts and the final matrix. Both runs must draw the same thing,
 * since the result mixes them. A GL context has to be current from construction to destruction.
 */
#include "StrokeCapture.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>

namespace {

// Queries and framebuffer objects are past OpenGL 1.1, so their entry points are looked up at run time.
struct CaptureApi {
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC getQueryObjectuiv = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;

    template <typename Function>
    static bool find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(glutGetProcAddress(name));
        return function != nullptr;
    }

    // Stops at the first name not found, which leaves the later pointers null; api() therefore
    // hands out the whole table or nothing.
    bool load() {
        return find(genQueries, "glGenQueries") && find(deleteQueries, "glDeleteQueries") &&
               find(beginQuery, "glBeginQuery") && find(endQuery, "glEndQuery") &&
               find(getQueryObjectuiv, "glGetQueryObjectuiv") && find(genFramebuffers, "glGenFramebuffers") &&
               find(deleteFramebuffers, "glDeleteFramebuffers") && find(bindFramebuffer, "glBindFramebuffer") &&
               find(genRenderbuffers, "glGenRenderbuffers") && find(deleteRenderbuffers, "glDeleteRenderbuffers") &&
               find(bindRenderbuffer, "glBindRenderbuffer") && find(renderbufferStorage, "glRenderbufferStorage") &&
               find(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    }
};

// Null when the driver lacks one of them.
const CaptureApi* api() {
    // The lookup runs once, at the first call, and its outcome is kept for the whole process, so
    // that call must come after the GL context exists.
    static CaptureApi instance;
    static const bool loaded = instance.load();
    return loaded ? &instance : nullptr;
}

bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    const std::size_t length = std::strlen(name);
    // A hit counts only as a whole word: GL_EXT_texture inside GL_EXT_texture3D is followed by a 3
    // and is passed over, and the search goes on one character later.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + 1, name))
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// Same bits, so that -0 and 0 count as different and nothing is compared with a tolerance.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool samePoint(const StrokePoint& a, const StrokePoint& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

}  // namespace

bool operator==(const StrokeDrawing& a, const StrokeDrawing& b) {
    if (a.segments.size() != b.segments.size() || a.otherPrimitives != b.otherPrimitives ||
        a.offPlane != b.offPlane || a.outside != b.outside || a.vertices != b.vertices ||
        a.primitives != b.primitives)
        return false;
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        const FeedbackSegment& s = a.segments[i];
        const FeedbackSegment& t = b.segments[i];
        if (!samePoint(s.from, t.from) || !samePoint(s.to, t.to) || s.reset != t.reset) return false;
    }
    for (int k = 0; k < 16; ++k)
        if (!sameBits(a.modelview[k], b.modelview[k])) return false;
    return true;
}

// Both early returns come before any GL object is made and leave ok_ false, which capture() and
// the destructor test.
StrokeCapture::StrokeCapture() {
    // Feedback mode reports segments, not strips, and this Mesa never marks a strip's first
    // segment with GL_LINE_RESET_TOKEN; vertices minus primitives submitted counts the strips.
    if (!hasExtension("GL_ARB_pipeline_statistics_query")) {
        error_ = "the GL driver has no GL_ARB_pipeline_statistics_query to count line strips with";
        return;
    }
    if (!api()) {
        error_ = "the GL driver has no queries or framebuffer objects";
        return;
    }
    api()->genQueries(2, queries_);
    // A framebuffer of our own: the window's is upside down for Mesa, whose turning y back
    // rounds the feedback coordinates. Its size does not matter, nothing is kept.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    api()->genFramebuffers(1, &framebuffer_);
    api()->genRenderbuffers(1, &renderbuffer_);
    api()->bindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    api()->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
    api()->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Without an attachment the framebuffer would be incomplete and the rendering pass an error.
    api()->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);
    api()->bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    ok_ = true;
}

StrokeCapture::~StrokeCapture() {
    if (!ok_) return;
    api()->deleteQueries(2, queries_);
    api()->deleteFramebuffers(1, &framebuffer_);
    api()->deleteRenderbuffers(1, &renderbuffer_);
}

StrokeDrawing StrokeCapture::capture(const std::function<void()>& draw) {
    StrokeDrawing out;
    if (!ok_) return out;
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    api()->bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    // The square runs from -512 to 512, so the viewport's offset is 0 and only its scale is left:
    // x = 100 becomes 100 / 512 under the projection and 100 again in the window, with no addition
    // to round it.
    const GLint side = static_cast<GLint>(2 * extent);
    glViewport(-side / 2, -side / 2, side, side);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // A line record takes 7 floats, a token and two vertices of x, y and z, so these 262144 floats
    // hold 37449 segments.
    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glLoadIdentity();
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    // With a negative size the loop below does not run, so segments stays empty and
    // glyphFromDrawing() reports the overflow.
    if (size < 0) out.otherPrimitives = -1;  // overflow: a drawing that cannot equal any real one

    auto vertexAt = [&](GLint i) {
        const StrokePoint p{buffer[i], buffer[i + 1]};
        // z = 0 lands halfway through the default depth range of 0 to 1, hence 0.5.
        if (!sameBits(buffer[i + 2], 0.5f)) out.offPlane = true;
        // Clipping happens at 512, so an end point moved there is still past 256 and gets flagged.
        if (std::fabs(p.x) >= extent / 2 || std::fabs(p.y) >= extent / 2) out.outside = true;
        return p;
    };
    for (GLint i = 0; i < size;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            out.segments.push_back({vertexAt(i), vertexAt(i + 3), token == GL_LINE_RESET_TOKEN});
            i += 6;
        } else if (token == GL_POLYGON_TOKEN) {
            ++out.otherPrimitives;
            // The vertex count follows the token: for a triangle this skips 1 + 3 * 3 = 10 floats.
            i += 1 + 3 * static_cast<GLint>(buffer[i]);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else {  // points, bitmaps and pixel rectangles: one vertex
            ++out.otherPrimitives;
            i += 3;
        }
    }

    // The statistics in a second, rendering pass.
    glLoadIdentity();
    // The identity loaded again just above drops the translation left by the first pass; otherwise
    // the advance would be counted twice.
    api()->beginQuery(GL_VERTICES_SUBMITTED_ARB, queries_[0]);
    api()->beginQuery(GL_PRIMITIVES_SUBMITTED_ARB, queries_[1]);
    draw();
    api()->endQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    api()->endQuery(GL_VERTICES_SUBMITTED_ARB);
    glGetFloatv(GL_MODELVIEW_MATRIX, out.modelview.data());
    GLuint counts[2] = {0, 0};
    api()->getQueryObjectuiv(queries_[0], GL_QUERY_RESULT, &counts[0]);
    api()->getQueryObjectuiv(queries_[1], GL_QUERY_RESULT, &counts[1]);
    // Widened to a signed type so that glyphFromDrawing() can subtract them: a strip of 5 points
    // counts 5 vertices and 4 primitives, and the difference of 1 is the strip.
    out.vertices = counts[0];
    out.primitives = counts[1];

    // Popped in the reverse order of the pushes; this relies on draw() leaving GL_MODELVIEW as the
    // matrix mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    api()->bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    return out;
}
