// VideoFile: a film as a web video through FFmpeg's libraries. OUT.mp4 is H.264
// (libx264), OUT.webm VP9 (libvpx), both 4:2:0 (yuv420p) with the colours tagged
// as BT.709 in limited range, converted from the frames' sRGB values with the
// BT.709 matrix. H.264 in 4:2:0 takes only even sides: an odd width or height is
// padded by one column or row repeating the last. VP9 takes any size as it is.
// Frames are encoded as they come, so memory stays the same for any length.
#pragma once

#include <memory>
#include <string>

#include "still/FrameEncoder.h"
#include "still/OutputFile.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVIOContext;

class VideoFile : public FrameEncoder {
public:
    enum Codec { H264, Vp9 };
    /// The quality a film gets without --quality: a 10 s 1280 x 720 turntable of the ring
    /// at --antialias 3 comes out at 1.3 MB (H.264) or 1.7 MB (VP9), every frame 39 dB or
    /// better against the lossless frames.
    static constexpr int defaultQuality = 60;

    /// The codec's constant-quality setting for a quality from 0 (worst) to 100 (best):
    /// x264's CRF 51 down to 0 (lossless), libvpx's CRF 63 down to 0, on a straight line.
    static int constantRateFactor(Codec codec, int quality);
    /// The coded size for a picture's side: the side, or the next even number for H.264.
    static int codedSide(Codec codec, int side);

    /// A video of width x height frames at numerator / denominator frames a second. open()
    /// must succeed before frames are added.
    VideoFile(std::string path, Codec codec, int width, int height, int quality, int numerator, int denominator);
    ~VideoFile() override;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    /// Opens the file and the encoder; false and a one-line message.
    bool open(std::string* error);
    bool add(int k, const std::vector<std::uint8_t>& rgbBottomUp, std::string* error) override;
    bool finish(std::string* error) override;

private:
    // Hands every packet the encoder has ready to the muxer; frame null drains it.
    bool encode(AVFrame* frame, std::string* error);
    std::string libraryError(const std::string& what, int code) const;
    void release();

    Codec codec_;
    int width_;
    int height_;
    int codedWidth_;
    int codedHeight_;
    int quality_;
    int numerator_;
    int denominator_;
    long long frames_ = 0;
    OutputFile file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* encoder_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* convert_ = nullptr;
    AVIOContext* io_ = nullptr;
    std::vector<std::uint8_t> padded_;  // a frame's RGB rows top-down at the coded size
};
