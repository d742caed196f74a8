// FrameRequest: the process-wide "draw another frame" flag. Whatever is still
// moving when it draws (a spin, an unfolding, rolling wheels) raises it, so
// that the window keeps being redrawn; a frame in which nobody raises it is
// the last one until the next input. GL-free, so models and widgets can raise
// it from any drawing code.
#pragma once

namespace FrameRequest {

/// Asks for one more frame after the one being drawn.
void raise();

/// Somebody asked for another frame since the last clear().
bool raised();

/// Called as a frame starts, before anything is drawn.
void clear();

}  // namespace FrameRequest
