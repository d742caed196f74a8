// WebpAnimation: frames gathered into one looping animated WebP with libwebp's
// animation encoder, lossless unless a quality is given. Lossy frames are coded
// as changes over the frames before them, so their errors add up; a key frame,
// coded whole, every keyFrameDistance frames at most puts a stop to that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "still/FrameEncoder.h"

struct WebPAnimEncoder;
class OutputFile;

class WebpAnimation : public FrameEncoder {
public:
    /// The most frames between two key frames of a lossy animation. With libwebp's defaults
    /// (none at all) frame 130 of a 10 s 1280 x 720 turntable of the ring at quality 80 fell
    /// 10.8 dB below the frame coded alone; a key frame every 4 frames at most left frames up
    /// to 1.3 dB below, every 3 up to 0.83 dB, every 2 up to 0.38 dB, the file 1 % larger.
    static constexpr int keyFrameDistance = 2;

    /// quality 0 to 100 for lossy frames, -1 for lossless; frame k starts at
    /// frameStarts(k) ms (k counted from the first frame added), the last lasting endMs
    /// minus its start. Written to path when finished.
    WebpAnimation(std::string path, int width, int height, int quality, std::vector<int> frameStarts, int endMs);
    ~WebpAnimation() override;
    WebpAnimation(const WebpAnimation&) = delete;
    WebpAnimation& operator=(const WebpAnimation&) = delete;

    bool add(int k, const std::vector<std::uint8_t>& rgbBottomUp, std::string* error) override;
    /// Assembles the animation and writes it; false and a message.
    bool finish(std::string* error) override;

private:
    std::string path_;
    int width_;
    int height_;
    int quality_;
    std::vector<int> starts_;
    int endMs_;
    int frames_ = 0;
    WebPAnimEncoder* encoder_ = nullptr;
};
