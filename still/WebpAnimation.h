// WebpAnimation: frames gathered into one looping animated WebP with libwebp's
// animation encoder, lossless unless a quality is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WebPAnimEncoder;
class OutputFile;

class WebpAnimation {
public:
    /// quality 0 to 100 for lossy frames, -1 for lossless; every frame shows for frameMs.
    WebpAnimation(int width, int height, int quality, int frameMs);
    ~WebpAnimation();
    WebpAnimation(const WebpAnimation&) = delete;
    WebpAnimation& operator=(const WebpAnimation&) = delete;

    /// Adds the next frame, RGB rows bottom-up as OpenGL reads them; false and a message.
    bool add(const std::vector<std::uint8_t>& rgbBottomUp, std::string* error);
    /// Assembles the animation and writes it into an opened file; false and a message.
    bool write(OutputFile& file, std::string* error);

private:
    int width_;
    int height_;
    int quality_;
    int frameMs_;
    int frames_ = 0;
    WebPAnimEncoder* encoder_ = nullptr;
};
