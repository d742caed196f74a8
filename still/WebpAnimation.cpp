/*
 * Collects RGB frames into one animated WebP that libwebp holds in memory until the film ends. The
 * constructor sets up the encoder, add() hands over one frame at a time, and finish() closes the
 * timeline, assembles the bytes and writes them through an OutputFile, so nothing is written
 * before then. frames_ ties the calls together: it counts the accepted frames and picks the start
 * time of the next.
 */
#include "still/WebpAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>

#include "still/OutputFile.h"

namespace {

std::string encoderError(WebPAnimEncoder* encoder) {
    const char* why = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
    return std::string("cannot encode the WebP animation") + (why && *why ? std::string(": ") + why : "");
}

}  // namespace

WebpAnimation::WebpAnimation(std::string path, int width, int height, int quality, std::vector<int> frameStarts,
                             int endMs)
    : path_(std::move(path)),
      width_(width),
      height_(height),
      quality_(quality),
      starts_(std::move(frameStarts)),
      endMs_(endMs) {
    WebPAnimEncoderOptions options;
    // On failure encoder_ stays null, which add() and finish() check and report, as a constructor
    // returns nothing.
    if (!WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = 0;  // loops for ever
    if (quality_ >= 0) {
        // libwebp wants kmin > kmax / 2.
        options.kmax = keyFrameDistance;
        options.kmin = keyFrameDistance / 2 + 1;
        // With keyFrameDistance 2, kmin starts as 2 / 2 + 1 = 2, which is not below kmax, so it
        // drops to 1; a distance of 4 would keep 3.
        if (options.kmin >= options.kmax) options.kmin = options.kmax - 1;
    }
    encoder_ = WebPAnimEncoderNew(width, height, &options);
}

WebpAnimation::~WebpAnimation() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebpAnimation::add(int /*k*/, const std::vector<std::uint8_t>& rgbBottomUp, std::string* error) {
    WebPConfig config;
    WebPPicture picture;
    // The count check keeps starts_[frames_] below within the vector.
    if (!encoder_ || !WebPConfigInit(&config) || !WebPPictureInit(&picture) ||
        static_cast<std::size_t>(frames_) >= starts_.size()) {
        *error = encoderError(encoder_);
        return false;
    }
    if (quality_ < 0) {
        config.lossless = 1;
    } else {
        config.quality = static_cast<float>(quality_);
    }
    // Has to precede the import: it makes libwebp store the pixels as ARGB instead of converting
    // them to YUV, which would lose colour in a lossless frame.
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    // WebP rows run top-down; OpenGL's run bottom-up.
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> topDown(rgbBottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(rgbBottomUp.data() + (height_ - 1 - y) * stride, stride, topDown.data() + y * stride);
    const bool ok = WebPPictureImportRGB(&picture, topDown.data(), static_cast<int>(stride)) &&
                    WebPAnimEncoderAdd(encoder_, &picture, starts_[frames_], &config);
    WebPPictureFree(&picture);
    if (!ok) {
        *error = encoderError(encoder_);
        return false;
    }
    ++frames_;
    return true;
}

bool WebpAnimation::finish(std::string* error) {
    WebPData data;
    // Emptied first, so that WebPDataClear is valid even when assembling was never reached.
    WebPDataInit(&data);
    // The last frame lasts as long as the others: the end time closes it.
    const bool ok = encoder_ && WebPAnimEncoderAdd(encoder_, nullptr, endMs_, nullptr) &&
                    WebPAnimEncoderAssemble(encoder_, &data);
    if (!ok) {
        *error = encoderError(encoder_);
        WebPDataClear(&data);
        return false;
    }
    OutputFile file(path_);
    bool written = file.open(error);
    if (written && !file.write(data.bytes, data.size)) {
        file.finish(error);  // says why the write failed
        written = false;
    }
    WebPDataClear(&data);
    return written && file.finish(error) && file.publish(error);
}
