// OffscreenFrame: a framebuffer object of any size the driver allows, so that
// frames can be rendered and read back whatever the window's or screen's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// For programs that only render offscreen: opens a small hidden GLUT window so
/// that a GL context is current. False, with nothing opened, when there is no
/// X display to open it on; why is then a one-line reason (when not null). A
/// failure of GLUT itself afterwards ends the program with one line and status 2.
bool openHiddenGlContext(const char* programName, std::string* why = nullptr);

class OffscreenFrame {
public:
    /// Needs a current GL context. Check ok() before use.
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    /// The frame could be created and is complete.
    bool ok() const { return ok_; }
    /// Why the frame could not be created, for an error line.
    const std::string& error() const { return error_; }
    /// Renders into this frame from now on, with the viewport over all of it.
    void bind();
    /// Renders into the window again.
    void unbind();
    /// RGB bytes of the frame, rows bottom-up as OpenGL reads them.
    std::vector<std::uint8_t> readRgb() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    bool ok_ = false;
    std::string error_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    void* target_ = nullptr;  // the ES 2 build's framebuffer object
};
