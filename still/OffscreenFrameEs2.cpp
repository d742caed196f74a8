// OffscreenFrame in the ES 2 build: an EGL context with no window system and a
// framebuffer object of the ES 2 back end, drawn and read through it.
#include <algorithm>

#include "still/EglContext.h"
#include "still/OffscreenFrame.h"
#include "gl/es2/Backend.h"
#include "gl/es2/Gles.h"

bool openHiddenGlContext(const char* /*programName*/, std::string* why) {
    std::string reason;
    // The back end starts only once a context is current. Whichever step fails leaves its message
    // in reason, so both can report even when the caller passes no why.
    if (!EglContext::open(EglContext::Api::OpenGlEs2, &reason) || !Backend::instance().start(&reason)) {
        if (why) *why = reason;
        return false;
    }
    return true;
}

namespace {
// The framebuffer objects of the frames, owned by them.
OffscreenTarget* targetOf(void* p) { return static_cast<OffscreenTarget*>(p); }
}  // namespace

OffscreenFrame::OffscreenFrame(int width, int height) : width_(width), height_(height) {
    GLint maxSize = 0;
    ::glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint maxViewport[2] = {0, 0};
    ::glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    GLint maxTexture = 0;
    ::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // One limit serves both sides, the smallest of all: renderbuffers and viewport of 8192 with
    // textures of 4096 give 4096.
    const int limit = std::min<int>(std::min<int>(maxSize, maxTexture), std::min(maxViewport[0], maxViewport[1]));
    if (width < 1 || height < 1 || width > limit || height > limit) {
        error_ = "the GL driver renders at most " + std::to_string(limit) + " x " + std::to_string(limit) + " pixels";
        return;
    }
    auto* target = new OffscreenTarget;
    if (!target->create(width, height, &error_)) {
        // target_ is still null, so the destructor has nothing to release.
        delete target;
        return;
    }
    // Only a copy of the name for binding; target_ owns the object.
    framebuffer_ = target->framebuffer();
    target_ = target;
    ok_ = true;
}

OffscreenFrame::~OffscreenFrame() {
    if (!target_) return;
    // Flushed before the binding changes, here and in the methods below, so that anything still
    // pending goes to the framebuffer it was issued for.
    Backend::instance().flush();
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    delete targetOf(target_);
}

void OffscreenFrame::bind() {
    if (!ok_) return;
    Backend::instance().flush();
    ::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Backend::instance().viewport(0, 0, width_, height_);
}

void OffscreenFrame::unbind() {
    if (!target_) return;
    Backend::instance().flush();
    ::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> OffscreenFrame::readRgb() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    // A frame that was not created gives zero bytes and makes no GL call.
    if (!ok_) return pixels;
    Backend& backend = Backend::instance();
    backend.flush();
    ::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows must be packed without padding to match the buffer's three bytes per pixel.
    backend.pixelStore(GL_PACK_ALIGNMENT, 1);
    backend.readPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
