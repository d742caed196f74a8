/*
 * Renders without a visible window: a hidden GLUT window supplies the GL context, and a
 * framebuffer object with colour and depth renderbuffers takes the drawing. The context must be
 * current before a frame is constructed and stay so until it is destroyed. The frames share one
 * table of entry points, filled on first use. A frame that fails keeps its reason and stays not
 * ok, and its bind then does nothing.
 */
#include "still/OffscreenFrame.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "shell/XFailure.h"
#include "still/StillOptions.h"

namespace {

// Framebuffer objects are past OpenGL 1.1, so their entry points are looked up
// at run time; a driver without them simply gives no offscreen frames. Looked up
// as GLUT does, through GLX, which needs no GLUT window: a context made current
// by EGL (the comparison of the GL back ends) gets the same entry points.
void (*procAddress(const char* name))() { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

// The EXT entry points a frame needs, null until load() has looked them up.
struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;

    // True only when every entry point was found.
    bool load() {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSEXTPROC>(procAddress("glGenFramebuffersEXT"));
        deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSEXTPROC>(procAddress("glDeleteFramebuffersEXT"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEREXTPROC>(procAddress("glBindFramebufferEXT"));
        genRenderbuffers =
            reinterpret_cast<PFNGLGENRENDERBUFFERSEXTPROC>(procAddress("glGenRenderbuffersEXT"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSEXTPROC>(procAddress("glDeleteRenderbuffersEXT"));
        bindRenderbuffer =
            reinterpret_cast<PFNGLBINDRENDERBUFFEREXTPROC>(procAddress("glBindRenderbufferEXT"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEEXTPROC>(procAddress("glRenderbufferStorageEXT"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC>(
            procAddress("glFramebufferRenderbufferEXT"));
        checkFramebufferStatus = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>(
            procAddress("glCheckFramebufferStatusEXT"));
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer &&
               checkFramebufferStatus;
    }
};

FramebufferApi& api() {
    static FramebufferApi instance;
    // A static's initialiser runs once, so the lookups happen on the first call to api() and later
    // calls reuse the table.
    static const bool loaded = instance.load();
    (void)loaded;
    return instance;
}

bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString gives null when no context is current, which counts as not having the extension.
    return all && std::string(all).find(name) != std::string::npos;
}

}  // namespace

bool openHiddenGlContext(const char* programName, std::string* why) {
    // freeglut would exit with status 1 and its own words when the display cannot be
    // reached; find out first, and say so in ours.
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is treated like an unset one.
    if (!display || !*display) {
        if (why) *why = "needs an X display to render on (set DISPLAY)";
        return false;
    }
    // A busy X server can turn a connection away and take the next one: a few tries, a
    // second in all, before the display counts as unreachable.
    Display* connection = XOpenDisplay(display);
    // The first try is above; up to 19 more follow, each after 50 ms, so the pauses add up to 950
    // ms at most.
    for (int attempt = 1; !connection && attempt < 20; ++attempt) {
        const timespec pause = {0, 50 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        connection = XOpenDisplay(display);
    }
    if (!connection) {
        if (why) *why = "cannot open the X display '" + printableText(display) + "' (set DISPLAY to a running X server)";
        return false;
    }
    // Installed before GLUT is touched, so that an error in the calls below already ends in one
    // line and status 2.
    XFailure::install(programName);
    int argc = 1;
    // glutInit sees only the program name, so it finds no options of its own to act on.
    char* argv[] = {const_cast<char*>(programName), nullptr};
    {
        // Lives just for this block: while it does, standard error is held back and a crash in the
        // driver is caught. Its destructor restores both before the window is hidden.
        XFailure::ContextCreation guard;
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(64, 64);
        glutCreateWindow(programName);
    }
    glutHideWindow();
    // Closed only now: an X server may turn away a connection that follows the close of
    // another from the same process too closely.
    XCloseDisplay(connection);
    return true;
}

OffscreenFrame::OffscreenFrame(int width, int height) : width_(width), height_(height) {
    // The extension is checked as well as the pointer, because GLX may return a non-null address
    // for a function the driver does not support.
    if (!hasExtension("GL_EXT_framebuffer_object") || !api().genFramebuffers) {
        error_ = "the GL driver offers no framebuffer objects";
        return;
    }
    // Starts at 0, so a query that fails leaves a limit that refuses every size.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &maxSize);
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize || width > maxViewport[0] ||
        height > maxViewport[1]) {
        // The message names one square that fits all the limits: with renderbuffers up to 16384
        // and a viewport of 16384 x 8192 it says 8192 x 8192.
        const int limit = std::min<int>(maxSize, std::min(maxViewport[0], maxViewport[1]));
        error_ = "the GL driver renders at most " + std::to_string(limit) + " x " + std::to_string(limit) +
                 " pixels";
        return;
    }
    // Clears errors left by earlier calls, so that the check further down speaks only of this
    // frame's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    FramebufferApi& gl = api();
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
    gl.genRenderbuffers(1, &colour_);
    gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, colour_);
    // Storage goes to the renderbuffer bound at the moment, so each one is bound before it is
    // sized and attached.
    gl.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour_);
    gl.genRenderbuffers(1, &depth_);
    gl.bindRenderbuffer(GL_RENDERBUFFER_EXT, depth_);
    gl.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth_);
    // Asked while the frame is still bound, since the status is that of the bound framebuffer.
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER_EXT);
    const GLenum glError = glGetError();
    // Done before the result is judged, so the window is the target again on success and failure
    // alike.
    gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE_EXT || glError != GL_NO_ERROR) {
        error_ = "the GL driver cannot render " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels offscreen";
        return;
    }
    ok_ = true;
}

OffscreenFrame::~OffscreenFrame() {
    // Zero means the constructor stopped before creating anything. A frame that was created but
    // found incomplete still has its objects, and they are deleted here.
    if (!framebuffer_) return;
    FramebufferApi& gl = api();
    gl.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    gl.deleteRenderbuffers(1, &colour_);
    gl.deleteRenderbuffers(1, &depth_);
    gl.deleteFramebuffers(1, &framebuffer_);
}

void OffscreenFrame::bind() {
    if (!ok_) return;
    api().bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
    // unbind() does not put the old viewport back; a caller that goes on to draw into the window
    // sets its own.
    glViewport(0, 0, width_, height_);
}

void OffscreenFrame::unbind() {
    if (framebuffer_) api().bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
}

std::vector<std::uint8_t> OffscreenFrame::readRgb() const {
    // Widened before multiplying: 30000 x 30000 x 3 is 2,700,000,000, more than an int holds.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    // The bytes are all zero here, as the vector made them.
    if (!ok_) return pixels;
    // The frame stays bound after the read.
    api().bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
    // The default alignment of 4 would pad rows: 5 pixels are 15 bytes but would take 16, and the
    // read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
