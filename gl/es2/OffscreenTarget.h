// An ES 2 framebuffer object with an 8-bit RGBA colour texture and a depth buffer
// (24 bits where the driver has them), for stills and for the picking pass.
#pragma once

#include <string>

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// (Re)creates the target at this size; false and why when the driver cannot.
    bool create(int width, int height, std::string* error);
    void release();
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};
