// FrameEncoder: where the frames of a film go, one after another, as the still
// tool draws them: numbered PNGs, an animated WebP or a video file. One encoder
// is used from one thread at a time (EncodingThread hands it over).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FrameEncoder {
public:
    virtual ~FrameEncoder() = default;
    /// Takes frame k of the film: rows bottom-up as OpenGL reads them, RGB or RGBA as the
    /// encoder was made for. Frames come in order. False and a one-line message.
    virtual bool add(int k, const std::vector<std::uint8_t>& pixels, std::string* error) = 0;
    /// Completes the output after the last frame and puts it in place; false and a message.
    virtual bool finish(std::string* error) = 0;
    /// Why the film is incomplete, for the end of an error line once some frame failed
    /// ("frames 0 to 49 are written; 50 to 99 are not"); empty when nothing is kept.
    virtual std::string incompleteNote() const { return {}; }
};
