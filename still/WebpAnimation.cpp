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

WebpAnimation::WebpAnimation(int width, int height, int quality, int frameMs)
    : width_(width), height_(height), quality_(quality), frameMs_(frameMs) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = 0;  // loops for ever
    encoder_ = WebPAnimEncoderNew(width, height, &options);
}

WebpAnimation::~WebpAnimation() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebpAnimation::add(const std::vector<std::uint8_t>& rgbBottomUp, std::string* error) {
    WebPConfig config;
    WebPPicture picture;
    if (!encoder_ || !WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        *error = encoderError(encoder_);
        return false;
    }
    if (quality_ < 0) {
        config.lossless = 1;
    } else {
        config.quality = static_cast<float>(quality_);
    }
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    // WebP rows run top-down; OpenGL's run bottom-up.
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> topDown(rgbBottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(rgbBottomUp.data() + (height_ - 1 - y) * stride, stride, topDown.data() + y * stride);
    const bool ok = WebPPictureImportRGB(&picture, topDown.data(), static_cast<int>(stride)) &&
              WebPAnimEncoderAdd(encoder_, &picture, frames_ * frameMs_, &config);
    WebPPictureFree(&picture);
    if (!ok) {
        *error = encoderError(encoder_);
        return false;
    }
    ++frames_;
    return true;
}

bool WebpAnimation::write(OutputFile& file, std::string* error) {
    WebPData data;
    WebPDataInit(&data);
    // The last frame lasts as long as the others: the end time closes it.
    const bool ok = encoder_ && WebPAnimEncoderAdd(encoder_, nullptr, frames_ * frameMs_, nullptr) &&
                    WebPAnimEncoderAssemble(encoder_, &data);
    if (!ok) {
        *error = encoderError(encoder_);
        WebPDataClear(&data);
        return false;
    }
    const bool written = file.write(data.bytes, data.size);
    WebPDataClear(&data);
    if (!written) {
        file.finish(error);  // says why the write failed
        return false;
    }
    return true;
}
