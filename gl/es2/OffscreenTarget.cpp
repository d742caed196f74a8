/*
 * Owns a texture, a renderbuffer and the framebuffer that joins them, and replaces all three
 * whenever a size is requested. Creation builds and checks the set, then puts back the caller's
 * bindings, so whoever wants to draw into it must bind the framebuffer. A failed creation ends in
 * the same empty state as a release. Creation, release and destruction all issue GL calls, so the
 * context that owns the objects must be current.
 */
#include "gl/es2/OffscreenTarget.h"

#include <cstring>

#include "gl/es2/Gles.h"

#if !defined(__EMSCRIPTEN__)
namespace {
bool hasExtension(const char* name) {
    // glGetString gives null on an error, which counts as the extension being absent.
    const char* all = reinterpret_cast<const char*>(::glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}
}  // namespace
#endif

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
    if (framebuffer_) ::glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) ::glDeleteTextures(1, &colour_);
    if (depth_) ::glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless, as the destructor may follow an explicit one.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool OffscreenTarget::create(int width, int height, std::string* error) {
    // Must come before the bindings are read: deleting a bound object resets its binding to 0, so
    // no deleted name is saved and bound again later.
    release();
    GLint previousFramebuffer = 0, previousTexture = 0, previousRenderbuffer = 0;
    ::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    ::glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    // Drains errors left by earlier calls, so that the check below reports just those raised here.
    while (::glGetError() != GL_NO_ERROR) {
    }
    ::glGenTextures(1, &colour_);
    ::glBindTexture(GL_TEXTURE_2D, colour_);
    ::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ::glGenFramebuffers(1, &framebuffer_);
    ::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    ::glGenRenderbuffers(1, &depth_);
    ::glBindRenderbuffer(GL_RENDERBUFFER, depth_);
#if defined(__EMSCRIPTEN__)
    // WebGL 1's depth-and-stencil buffer is the one with 24 bits of depth.
    ::glRenderbufferStorage(GL_RENDERBUFFER, 0x84F9, width, height);          // GL_DEPTH_STENCIL
    ::glFramebufferRenderbuffer(GL_FRAMEBUFFER, 0x821A, GL_RENDERBUFFER, depth_);  // GL_DEPTH_STENCIL_ATTACHMENT
#else
    const GLenum depthFormat = hasExtension("GL_OES_depth24") ? 0x81A6 : GL_DEPTH_COMPONENT16;  // GL_DEPTH_COMPONENT24_OES
    ::glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    ::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
#endif
    // Asks about the framebuffer bound now, so it has to run before the caller's is restored.
    const GLenum status = ::glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum glError = ::glGetError();
    ::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    ::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    ::glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE || glError != GL_NO_ERROR) {
        release();
        if (error)
            *error = "the GL driver cannot render " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels offscreen";
        return false;
    }
    // Recorded on success alone; after a failure both sizes stay 0.
    width_ = width;
    height_ = height;
    return true;
}
